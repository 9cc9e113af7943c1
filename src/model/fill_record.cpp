// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fill_record.h"

#include <utility>

namespace virelo {

// The values are the record's base: assigning them leaves the links alone.
void FillRecord(ID3v1Record& record, ID3v1Values values) { static_cast<ID3v1Values&>(record) = std::move(values); }

void FillRecord(ID3v2Record& record, ID3v2Values values) { static_cast<ID3v2Values&>(record) = std::move(values); }

}  // namespace virelo
