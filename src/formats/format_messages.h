// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace virelo {

// The texts of the message boxes the format parsers and the name builders show.
inline constexpr std::string_view kInvalidFormatMessage = "Invalid Format";
inline constexpr std::string_view kNullSeparatorMessage = "A Null(empty) Separator has been used";
// Prefix, suffix or separator of a filename format holding a forbidden character.
inline constexpr std::string_view kForbiddenInNameMessage =
    "a file or folder name can't contain any of the following \\/:*?<>|\"";
// The text of a directory format before its first placeholder holding a forbidden character.
inline constexpr std::string_view kForbiddenInFolderMessage =
    "a file or folder name can't contain any of the following /:*?<>|\"";
// A directory format with a ".." folder, which would lead out of its root.
inline constexpr std::string_view kParentFolderInFormatMessage =
    "a directory format can't contain the folder name \"..\": it would leave the root folder";
inline constexpr std::string_view kCustomTaggingErrorMessage = "Error in custom format tagging";
inline constexpr std::string_view kRenamingErrorMessage = "Error in Renaming";

// Why tagging from names left a file as it was (its Status).
inline constexpr std::string_view kNameDoesNotMatchMessage = "The file name does not match the format";
inline constexpr std::string_view kFoldersDoNotMatchMessage =
    "The folder names do not match the directory format";

}  // namespace virelo
