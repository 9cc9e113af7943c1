// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "operations/operation_context.h"

namespace virelo {

// Remove Tags, by tab, on every selected file (the current folder is kept):
// tab 0 "Removed All Tags" cuts the ID3v1.1 tag off the end when the last 128 bytes are
// one at the removal; tab 1 "Removed All Tags" cuts everything in front of the first
// MPEG frame (RemoveID3v2Tag: a row that shows no frame leaves its file alone and counts
// as done; otherwise tag and frame are measured again on the file as it is); tab 2
// "Removed All Lyrics" removes the lyrics frames from the ID3v2 tag.
// The time-stamp rule applies to each file.
void RemoveTags(OperationContext& ctx);

// The number a "HeaderPosition" cell ("4096 bytes") stands for.
std::int64_t HeaderPositionOf(const std::string& cellText);

}  // namespace virelo
