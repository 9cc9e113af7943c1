// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo::cli {

// The whole text of the file an option names, or of standard input for "-". A file that
// cannot be read is a usage error that starts with `what` ("cannot read the lyrics file").
// Standard input can be read by one option only: a second "-" is a usage error.
std::string ReadOptionInput(const std::string& path, const std::string& what);

}  // namespace virelo::cli
