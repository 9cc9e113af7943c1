// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/leading_zeros.h"

#include "textcase/code_points.h"

namespace virelo {

// Characters are counted after decoding, not bytes, so three multi-byte letters still fit.
bool FitsLeadingZeroText(std::string_view text) { return DecodeUtf8(text).size() <= kLeadingZeroMaxChars; }

}  // namespace virelo
