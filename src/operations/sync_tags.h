// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/records.h"
#include "operations/batch_file.h"
#include "operations/operation_context.h"

namespace virelo {

// "Synchronized Tags": for every selected file, fills in each tag version what the other
// version has and this one lacks, taking the texts of the file's rows as last read.
// Where both versions have a value, neither wins. The row of a version the file lacks
// holds placeholders (empty texts, track "0", genre "Other"), which count as no value:
// that version is only filled, never copied from.
void SyncTags(OperationContext& ctx);

// One file. The file gets an ID3v1.1 tag when it has none; its ID3v2 tag is written only
// when one of its fields was filled in. The time-stamp rule applies. It edits through the
// batch's open of the file, which the refresh then reads. Returns the note of the file's
// Status, as Copy ID3v2.x → ID3v1.1 gives it (RenderedFieldsNote), or "".
std::string SyncFile(BatchFile& file, const ID3v1Record& v1Row, const ID3v2Record& v2Row, bool keepTimes);

}  // namespace virelo
