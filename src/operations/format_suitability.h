// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/placeholder_table.h"
#include "operations/operation_context.h"

namespace virelo {

// True when every placeholder of the formats in use names a field that tagging from names
// can write ("<Ignore>", "<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>",
// "<Track>"). A "<Genre>" (or any text the table does not know) fails the whole format:
// checked once before a batch, so that the user is told once instead of once per file.
bool FormatsSuitTagging(const FormatsInUse& formats, const PlaceholderTable& codes);

}  // namespace virelo
