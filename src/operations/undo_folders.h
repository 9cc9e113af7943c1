// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace virelo {

// After an undo moved a file from `left` (a path) back to `returnedTo`, removes the
// folders of `left` that the batch created (born at or after `batchStart`, the birth of
// the batch's record) and that are now empty, deepest first, stopping at the first folder
// that is older, not empty, or also a folder of `returnedTo`. A folder the user had before
// the batch, or that holds anything, always stays; so does every folder on a file system
// that records no birth times.
void RemoveFoldersLeftEmpty(const std::string& left, const std::string& returnedTo, const timespec& batchStart);

}  // namespace virelo
