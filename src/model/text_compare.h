#pragma once

#include <string_view>

namespace virelo {

// Compares two UTF-8 texts without regard to letter case (Unicode case folding):
// negative, zero or positive as a is before, equal to or after b. Bytes that are not
// valid UTF-8 compare by their value.
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace virelo
