// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/fid3lib.h"

namespace virelo {

cfid3lib::cfid3lib(Reporter& reporter)
    : m_mapCodes(MakePlaceholderTable()), m_reporter(reporter) {}

}  // namespace virelo
