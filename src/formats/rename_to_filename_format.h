// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "formats/name_tagger.h"
#include "settings/rename_options.h"
#include "model/file_plan.h"
#include "model/records.h"

namespace virelo {

// Renames one file (in its own folder) to the name the worker's filename format builds
// from the tag record, with the bitrate and mode texts of the record's MPEG data appended
// when the options say so, and forbidden characters removed. Returns the new full path.
//
// Never replaces an existing file. Raises FileError when the file cannot be made
// writable, std::system_error with the errno when the rename fails, and FileRefused when
// the tag gives no name, naming the fields the format wanted ("No artist or title in the
// tag for <Artist>, <Title>"). A name equal to the current one is no change.
//
// With a plan (a preview) nothing is renamed: the new name goes into the plan, and a name
// another file holds raises the rename's own error (EEXIST).
std::string RenameToFilenameFormat(const std::string& path, const ID3v1Record& record,
                                   NameTagger& worker, const RenameOptions& options,
                                   FilePlan* plan = nullptr);
std::string RenameToFilenameFormat(const std::string& path, const ID3v2Record& record,
                                   NameTagger& worker, const RenameOptions& options,
                                   FilePlan* plan = nullptr);

}  // namespace virelo
