// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/name_tagger.h"

namespace virelo {

// Formats, folder names and cut values start empty until the caller assigns them.
NameTagger::NameTagger(Reporter& reporter)
    : placeholderTable(MakePlaceholderTable()), reporter_(reporter) {}

}  // namespace virelo
