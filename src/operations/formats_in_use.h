// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "operations/operation_context.h"

namespace virelo {

// Makes `text` the filename format of the next command, as ticking "Use Filename Format"
// with that text does: the text is parsed (the parser shows its message for a rejected
// one), and the editor fields the format fills are disabled on the current page. False,
// and nothing changed, when the text is rejected.
bool UseFilenameFormat(OperationContext& ctx, const std::string& text);

// The same for a directory format and "Use Directory Format".
bool UseDirFormat(OperationContext& ctx, const std::string& text);

// Both of the above for the formats given, the filename format first; false as soon as
// one is rejected.
bool UseFormats(OperationContext& ctx, const std::optional<std::string>& filenameFormat,
                const std::optional<std::string>& dirFormat);

}  // namespace virelo
