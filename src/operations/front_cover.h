// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "operations/batch_frame.h"
#include "operations/operation_context.h"

namespace virelo {

// The words the status line shows for the front cover batches.
inline constexpr std::string_view kStatusSetFrontCover = "Set Front Cover";
inline constexpr std::string_view kStatusExtractedFrontCover = "Extracted Front Cover";
inline constexpr std::string_view kStatusRemovedFrontCover = "Removed Front Cover";

// The Status of a file that has no front cover to remove, and of one without any picture
// to extract.
inline constexpr std::string_view kNoFrontCoverStatus = "No Front Cover";
inline constexpr std::string_view kNoPictureStatus = "No Picture";

// The three front cover commands work on the selected rows of the current list, whichever
// list it is: the picture lives in the file's ID3v2 tag. Each holds the ready flag.

// Makes the picture file at `picturePath` the front cover of every selected file: it takes
// the place of the file's front covers (type 3), every other picture and frame stays as it
// was stored; a file without an ID3v2 tag gets one (ID3v2.3, as Write Tags makes it). The
// picture is read and checked once, before any file: a file that is no JPEG or PNG, or is
// larger than kMaxPictureBytes, or cannot be read, is refused with a message and no file is
// touched (the outcome says refused). The modification times are kept when "bTime" is set.
BatchOutcome SetFrontCover(OperationContext& ctx, const std::string& picturePath);

// Writes the cover of every selected file (its front cover, else its first picture) into
// `folder` as "<file name without .mp3>.jpg" or ".png", its bytes as stored. An existing
// file of that name is never replaced: that file is refused with the reason, as is one
// without a picture or with a picture that is neither JPEG nor PNG. No MP3 file is changed.
// A `folder` that is no folder is refused with a message before any file.
BatchOutcome ExtractFrontCovers(OperationContext& ctx, const std::string& folder);

// The checks the first two commands make before any file, for a run that only says what
// they would do: whether the picture file is taken as a front cover, and whether `folder`
// is a folder to extract into. Each says why not to the user.
bool PictureFileTaken(OperationContext& ctx, const std::string& picturePath);
bool ExtractFolderTaken(OperationContext& ctx, const std::string& folder);

// Removes the front covers (type 3) of every selected file; other pictures stay. A file
// without a front cover is refused with kNoFrontCoverStatus and left as it was.
BatchOutcome RemoveFrontCovers(OperationContext& ctx);

}  // namespace virelo
