// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// Appends a code point in UTF-8's form. Any number below 2^21 is written the same way,
// also those beyond Unicode: sort keys use them for bytes that are no UTF-8, and the form
// keeps the order of the numbers (comparing the bytes compares the numbers).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace virelo
