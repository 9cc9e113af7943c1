// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v1_held_text.h"

#include "codecs/code_page.h"
#include "platform/file_refused.h"

namespace virelo {

void RefuseUnheldID3v1Text(std::string_view fieldName, const std::string& utf8Text) {
  const CodePage page = ID3v1CodePage();
  // Without a width the whole text is converted; an empty unheld means no character would become
  // "?".
  if (page.Encode(utf8Text).unheld.empty()) return;
  throw FileRefused("The ID3v1.1 " + std::string(fieldName) + " cannot hold \"" + utf8Text + "\" in " +
                    page.name());
}

}  // namespace virelo
