// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The path without the slashes it ends with ("music/" and "music//" name "music"); the
// root folder "/" stays itself.
std::string WithoutTrailingSlashes(std::string path);

}  // namespace virelo
