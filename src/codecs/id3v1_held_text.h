// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// Refuses a text that the ID3v1 code page cannot hold before it is written where the user
// asked for exactly that text (Write Tags, the editor, tags from names, case correction):
// written, it would lose characters as "?". Raises FileRefused with the reason, such as
// The ID3v1.1 title cannot hold "Кино" in ISO-8859-1; `fieldName` is the field's name in
// lower case ("title").
void RefuseUnheldID3v1Text(std::string_view fieldName, const std::string& utf8Text);

}  // namespace virelo
