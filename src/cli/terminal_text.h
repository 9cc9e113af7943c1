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

}  // namespace virelo::cli
