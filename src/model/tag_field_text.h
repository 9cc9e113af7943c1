// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codecs/tag_texts.h"
#include "model/tag_field.h"

namespace virelo {

// The text of one field in the texts read from either tag.
const std::string& TextOf(const TagTexts& texts, TagField field);

}  // namespace virelo
