// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo::cli {

// The text made safe to print on a terminal: every control character (C0, DEL, and the
// C1 range U+0080..U+009F, which some terminals obey as well) is written as an escape,
// "\x1B" or "\u009B", and so is each byte that is not part of valid UTF-8, "\xFF". Tags
// and file names can hold such characters; printed raw, they would move the cursor,
// recolour or clear the screen, or forge lines of the report.
std::string ForTerminal(std::string_view text);

// A field of the list that `list` prints, made safe for a script that splits the output
// into rows at CR LF and into fields at tabs: a backslash is doubled, CR, LF and tab are
// written "\r", "\n" and "\t", every other control character (and U+2028, U+2029,
// which some readers take for line ends) as "\x1B" or "\u0085", and each byte that is
// not part of valid UTF-8 as "\xFF". A file name or a tag can then neither break a row
// nor add one, and the escapes read back to the exact bytes. Appended to `out`.
void AppendListField(std::string& out, std::string_view text);

}  // namespace virelo::cli
