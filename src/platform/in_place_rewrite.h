// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/file.h"
#include "platform/temporary_copy.h"

namespace virelo {

// Gives `target` the complete, synced content of `copy` by writing over the file itself,
// so that the file keeps its inode: every hard link, the owner, the group and the mode
// stay. Before the first byte of `target` changes, the space the new content needs is
// reserved and the copy gets its recovery name, so that a crash half-way leaves a
// complete copy under a name nothing removes. A failure before that point leaves `target`
// byte for byte and removes the copy; a failure after it keeps the copy and raises a
// FileError for `reportedPath` whose text names the copy. On success the copy is removed.
void RewriteInPlaceFromCopy(File& target, TemporaryCopy& copy, const std::string& reportedPath);

// Writes the complete content of `copy` over `target` in place (space reserved first,
// then the bytes, the length and a sync), as the rewrite above does once the copy has its
// recovery name; the load uses it to finish a rewrite that a killed run left half-done.
// Raises FileError for `reportedPath`.
void OverwriteFromCompleteCopy(File& target, const File& copy, const std::string& reportedPath);

}  // namespace virelo
