#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "formats/rename_options.h"
#include "model/records.h"
#include "model/reporter.h"

namespace virelo {

// Moves one file into the folder path the directory format builds from its tag record
// (the record must be linked to its path record, whose path is the file's current one).
// Missing folders are created one level at a time; an existing file is never replaced;
// the folders the move emptied are removed upward, stopping at the new folder. Returns the
// new full path, or the old one when the move failed: the reporter then shows why, and the
// file stays where it was.
//
// A folder name built from the tag never leaves the root: a level that is "." or "..", or
// holds "/", "\", a control character or another forbidden character, fails the move
// before any folder is created. Raises std::system_error(EINVAL) when no folder list can
// be built.
std::string MoveToDirectoryFormat(const structID3v11& record, const CParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter);
std::string MoveToDirectoryFormat(const structID3v2x& record, const CParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter);

// Why a folder name built for a level cannot be used, or "" when it can.
std::string FolderPieceProblem(std::string_view piece);

}  // namespace virelo
