// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace virelo {

// The words the status line shows for each operation ("Status: <word> 3 of 12 Files").
// A "&&" is shown as one "&".
inline constexpr std::string_view kStatusMassTagged = "Mass Tagged";
inline constexpr std::string_view kStatusTaggedFilename = "Tagged using Filename Format";
inline constexpr std::string_view kStatusTaggedDirectory = "Tagged using Directory Format";
inline constexpr std::string_view kStatusTaggedBoth = "Tagged using Filename && Directory Format";
inline constexpr std::string_view kStatusTaggedLyrics = "Tagged Lyrics";
inline constexpr std::string_view kStatusCopiedTags = "Copied Tags";
inline constexpr std::string_view kStatusSynchronizedTags = "Synchronized Tags";
inline constexpr std::string_view kStatusRemovedAllTags = "Removed All Tags";
inline constexpr std::string_view kStatusRemovedAllLyrics = "Removed All Lyrics";
inline constexpr std::string_view kStatusRemovedNonID3 = "Removed All Non-ID3 Tags";
inline constexpr std::string_view kStatusCleanedID3v1 = "Cleaned ID3v1.1 Tags";
inline constexpr std::string_view kStatusRenamedFilename = "Renamed using Filename Format";
inline constexpr std::string_view kStatusRenamedDirectory = "Renamed using Directory Format";
inline constexpr std::string_view kStatusRenamedBoth = "Renamed using Filename && Directory Format";
inline constexpr std::string_view kStatusCreatedDirectories = "Created Directories";
inline constexpr std::string_view kStatusCleanedFilename = "Cleaned Filename";
inline constexpr std::string_view kStatusCorrectedCase = "Corrected Case of Tags";
inline constexpr std::string_view kStatusDeletedFiles = "Deleted Files";

// The message of a command that needs selected rows when none is selected.
inline constexpr std::string_view kNoItemsSelectedMessage = "No items were selected!\n";

}  // namespace virelo
