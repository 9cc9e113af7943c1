// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codecs/id3v2.h"
#include "model/tag_field.h"

namespace virelo {

// The ID3v2 field of one of the seven tag fields the settings and editor pages name.
ID3v2Field ID3v2FieldOf(TagField field);

}  // namespace virelo
