// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace virelo {

// When the file or folder at `path` was created, where the file system records it
// (statx's birth time); none where it does not, or when `path` cannot be looked at.
std::optional<timespec> BirthTime(const std::string& path);

// True when `a` lies before `b`.
bool EarlierThan(const timespec& a, const timespec& b);

}  // namespace virelo
