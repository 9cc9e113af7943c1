// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file.h"

namespace virelo {

// Gives `path` new content without ever leaving a half-written file behind: `produce`
// writes the complete new content into a temporary copy in the folder of the file behind
// `path` (links are followed and stay links), which takes the original's owner, group and
// permission bits, is flushed to disk and renamed over that file. A file with several hard
// links, or one whose owner, group or mode the copy cannot take, is instead written over
// in place from the synced copy (see RewriteInPlaceFromCopy), so that every name sees the
// new content and nothing changes hands.
// A file the user may not open for writing is refused (accessDenied) before anything
// changes, as the rename would otherwise bypass its permission. The first write into a
// folder also finishes the rewrites a killed run left half-done there and removes its
// stale copies (TidyFolderOnce); when that restored `path` itself, the write stops with a
// FileError that says so, as `produce` would build on what the caller read before.
// When `produce` or any step fails, the copy is removed, the original is left byte for
// byte as it was, and the FileError (or whatever `produce` threw) is raised again; only a
// failure while writing in place keeps the copy, and names it in the error.
// The file is opened for writing and locked (File::openLocked) for the whole replacement,
// and the copy takes its place only while `path` still names that file, unchanged (else
// FileRefused(kFileChangedMessage), with the file left as it is).
void ReplaceFileContents(const std::string& path, const std::function<void(File& out)>& produce);
// The same for a file the caller opened for writing and locked, and read: the copy takes
// its place only while `path` still names `original` in the state the caller saw
// (File::identity()). `original` stays open; after a rename it no longer has a name.
// With `named`, that receives the file `path` names afterwards, open and locked: the copy
// after its rename (its state taken anew), or `original` itself when it was written over in
// place; so that whatever reads the file next reads it without opening it by its name.
// While a CopyBatch is open, a copy that is to be renamed is handed to it unflushed,
// together with `original` (which the caller then finds closed, and `named` too), and the
// batch's commit flushes and renames it, raising none of its failures here.
void ReplaceFileContents(File& original, const std::string& path, const std::function<void(File& out)>& produce,
                         File* named = nullptr);

}  // namespace virelo
