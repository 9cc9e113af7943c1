// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codecs/id3v1_values.h"
#include "codecs/id3v2_values.h"
#include "model/records.h"

namespace virelo {

// Puts what a tag read gave into a file's list record. The record's links to the same
// file's other records are left as they are.
void FillRecord(ID3v1Record& record, ID3v1Values values);
void FillRecord(ID3v2Record& record, ID3v2Values values);

}  // namespace virelo
