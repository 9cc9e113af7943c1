// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "operations/copy_tags.h"
#include "operations/tab.h"

namespace virelo {

// The action each command without a finer preview takes on a file, as a preview lists it
// (PlanListing).
std::string RemoveTagsAction(Tab tab);
std::string CorrectCaseAction(Tab tab);
std::string CopyTagsAction(CopyDirection direction);
inline constexpr const char* kSyncTagsAction = "Fill each tag version with what the other one has";
inline constexpr const char* kRemoveNonID3Action = "Remove the Lyrics3 and APE tags behind the audio";
inline constexpr const char* kCleanID3v1Action = "Clean the padding of the ID3v1.1 tag";
inline constexpr const char* kCleanFilenameAction = "Correct the letter case of the file name";
inline constexpr const char* kDeleteAction = "Move the file to the trash";

}  // namespace virelo
