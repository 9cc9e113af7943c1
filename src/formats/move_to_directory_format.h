// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "settings/rename_options.h"
#include "model/file_plan.h"
#include "model/records.h"
#include "model/reporter.h"

namespace virelo {

// Moves one file into the folder path the directory format builds from its tag record
// (the record must be linked to its path record, whose path is the file's current one).
// Missing folders are created one level at a time; an existing file is never replaced;
// the folders the move emptied are removed upward, stopping at the new folder. A move that
// fails removes again the folders it created. Returns the
// new full path (the old one when the file is already in place). The reporter shows the
// messages of the name builders.
//
// A file that is not moved stays where it was and raises FileFailure, whose record names
// the folder or the target and the reason: a folder that cannot be created (a full disk
// reads as the "disk full" cause), or a move that fails (an existing file of that name).
// A folder name built from the tag never leaves the root: a level that is "." or "..", or
// holds "/", "\", a control character or another forbidden character, fails the move
// before any folder is created. A tag that gives a name to none of the format's levels
// with placeholders (their fields are empty) leaves the file where it is and raises
// FileRefused naming those fields ("No artist or album in the tag for <Artist>, <Album>");
// a level left empty beside a named one adds no folder. Raises std::system_error(EINVAL)
// when no folder list can be built.
//
// With a plan (a preview) no folder is created and nothing moves: the file's move from the
// plan's path goes into the plan, and a folder or target that something already holds
// raises the failure the run would meet (EEXIST).
std::string MoveToDirectoryFormat(const ID3v1Record& record, const ParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter, FilePlan* plan = nullptr);
std::string MoveToDirectoryFormat(const ID3v2Record& record, const ParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter, FilePlan* plan = nullptr);

// Why a folder name built for a level cannot be used, or "" when it can.
std::string FolderPieceProblem(std::string_view piece);

}  // namespace virelo
