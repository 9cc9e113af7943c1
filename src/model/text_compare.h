// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// Compares two UTF-8 texts without regard to letter case (Unicode case folding):
// negative, zero or positive as a is before, equal to or after b. Bytes that are not
// valid UTF-8 compare by their value.
int CompareNoCase(std::string_view a, std::string_view b);

// The code points CompareNoCase compares, folded, as a sort key: comparing two keys byte
// by byte (std::string::compare) gives CompareNoCase's order, so a sort can fold each text
// once. The code points are written as UTF-8 writes them, which keeps their order (bytes
// that are not UTF-8 stand for code points above Unicode's, written the same way).
std::string FoldedText(std::string_view s);
// Appends FoldedText(s) to `out`.
void AppendFolded(std::string& out, std::string_view s);

}  // namespace virelo
