// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/id3v1_encoding.h"

#include <array>

#include "codecs/code_page.h"

namespace virelo {

namespace {

// The window lists the choices in this order. `name` is the text written to the settings file,
// `caption` the text shown. The names are not checked here: UseID3v1Encoding checks whatever name
// arrives, whether it comes from this list or from the settings file.
constexpr std::array kOffered = {
    ID3v1EncodingChoice{"ISO-8859-1", "ISO-8859-1 (Western European)"},
    ID3v1EncodingChoice{"WINDOWS-1252", "Windows-1252 (Western European)"},
    ID3v1EncodingChoice{"ISO-8859-15", "ISO-8859-15 (Western European with the euro sign)"},
    ID3v1EncodingChoice{"WINDOWS-1250", "Windows-1250 (Central European)"},
    ID3v1EncodingChoice{"ISO-8859-2", "ISO-8859-2 (Central European)"},
    ID3v1EncodingChoice{"WINDOWS-1251", "Windows-1251 (Cyrillic)"},
    ID3v1EncodingChoice{"KOI8-R", "KOI8-R (Russian)"},
    ID3v1EncodingChoice{"KOI8-U", "KOI8-U (Ukrainian)"},
    ID3v1EncodingChoice{"CP866", "CP866 (Cyrillic, DOS)"},
    ID3v1EncodingChoice{"WINDOWS-1253", "Windows-1253 (Greek)"},
    ID3v1EncodingChoice{"WINDOWS-1254", "Windows-1254 (Turkish)"},
    ID3v1EncodingChoice{"WINDOWS-1257", "Windows-1257 (Baltic)"},
    ID3v1EncodingChoice{"WINDOWS-1255", "Windows-1255 (Hebrew)"},
    ID3v1EncodingChoice{"WINDOWS-1256", "Windows-1256 (Arabic)"},
    ID3v1EncodingChoice{"WINDOWS-1258", "Windows-1258 (Vietnamese)"},
    ID3v1EncodingChoice{"TIS-620", "TIS-620 (Thai)"},
    ID3v1EncodingChoice{"SHIFT_JIS", "Shift-JIS (Japanese)"},
    ID3v1EncodingChoice{"CP932", "CP932 (Japanese, Windows)"},
    ID3v1EncodingChoice{"EUC-JP", "EUC-JP (Japanese)"},
    ID3v1EncodingChoice{"GBK", "GBK (Simplified Chinese)"},
    ID3v1EncodingChoice{"GB18030", "GB18030 (Simplified Chinese)"},
    ID3v1EncodingChoice{"BIG5", "Big5 (Traditional Chinese)"},
    ID3v1EncodingChoice{"CP949", "CP949 (Korean)"},
    ID3v1EncodingChoice{"UTF-8", "UTF-8 (Unicode, as some taggers write it)"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run of the program.
std::span<const ID3v1EncodingChoice> OfferedID3v1Encodings() { return kOffered; }

// An empty result means the code page changed. A name that CodePage::Named rejects returns a
// message instead, and SetID3v1CodePage is not called, so the code page in use stays.
std::string UseID3v1Encoding(std::string_view name) {
  const std::optional<CodePage> page = CodePage::Named(name);
  if (!page) {
    // The message repeats the name exactly as given, so the user sees what the settings held.
    return "The ID3v1 text encoding \"" + std::string(name) +
           "\" is not a code page that iconv knows and that ID3v1 tags can hold";
  }
  SetID3v1CodePage(*page);
  return {};
}

}  // namespace virelo
