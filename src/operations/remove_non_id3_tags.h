// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "operations/operation_context.h"
#include "platform/file.h"

namespace virelo {

// "Removed All Non-ID3 Tags": RemoveNonID3File on every selected file, with the
// time-stamp rule.
void RemoveNonID3Tags(OperationContext& ctx);

// Removes the tags behind the audio that are neither ID3v1 nor ID3v2 (Lyrics3, APE),
// measured on the file as it is now. The ID3v2 tag in front and the ID3v1 tag at the end
// stay. Only complete tags are cut: when the stack behind the audio holds a damaged
// Lyrics3 or APE tag (its size cannot be trusted), nothing is removed and FileRefused
// says which. When nothing but an ID3v1 tag is found behind the audio the file is not
// written. Otherwise the shortened file is built in a flushed temporary copy that
// replaces the original only when complete: on any failure the original stays byte for
// byte and FileError is raised.
void RemoveNonID3File(const std::string& path);
// The same for a file opened for editing (File::openForEdit); after a rewrite it holds the
// new file.
void RemoveNonID3File(File& in);

}  // namespace virelo
