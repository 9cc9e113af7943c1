// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/code_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "codecs/appended_tags.h"
#include "codecs/cached_file_reader.h"
#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "codecs/lyrics3.h"
#include "platform/file.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;

// Every test chooses its code page; the next test starts with ISO-8859-1 again.
class CodePageTest : public ::testing::Test {
 protected:
  void Use(const char* name) {
    const std::optional<CodePage> page = CodePage::Named(name);
    ASSERT_TRUE(page.has_value()) << name;
    SetID3v1CodePage(*page);
  }
  void TearDown() override { SetID3v1CodePage(CodePage()); }
};

// The `width` bytes at `offset` of the file's last 128 bytes.
std::string TagBytes(const std::string& path, std::size_t offset, std::size_t width) {
  const Bytes file = test::ReadFile(path);
  const std::size_t start = file.size() - 128 + offset;
  return std::string(file.begin() + static_cast<std::ptrdiff_t>(start),
                     file.begin() + static_cast<std::ptrdiff_t>(start + width));
}

// Title and artist of the file's ID3v1 tag as mutagen finds it, its bytes decoded with
// Python's own codec of the code page; empty when mutagen is missing.
std::string MutagenID3v1(const std::string& path, const std::string& pythonCodec) {
  if (access("/usr/bin/python3", X_OK) != 0) return {};
  const std::string script =
      "import sys\n"
      "from mutagen.id3 import ParseID3v1\n"
      "t = ParseID3v1(open(sys.argv[1], \"rb\").read()[-128:])\n"
      "d = lambda k: t[k].text[0].encode(\"latin-1\").decode(sys.argv[2])\n"
      "print(d(\"TIT2\")); print(d(\"TPE1\"))";
  return test::ShellOutput("PYTHONIOENCODING=utf-8 /usr/bin/python3 -c '" + script + "' '" + path + "' " +
                           pythonCodec + " 2>/dev/null");
}

struct RoundTrip {
  const char* codePage;
  const char* pythonCodec;
  std::string title;
  std::string titleBytes;  // the title as the code page stores it
  std::string artist;
};

// Written in a code page, the tag holds the code page's bytes, reads back as the same
// Unicode text, and another reader (mutagen, with Python's codec) decodes it alike.
TEST_F(CodePageTest, TextsRoundTripThroughTheTagInEachCodePage) {
  const std::vector<RoundTrip> cases = {
      {"WINDOWS-1251", "cp1251", "Кино", "\xCA\xE8\xED\xEE", "Группа крови"},
      {"KOI8-R", "koi8_r", "Кино", "\xEB\xC9\xCE\xCF", "Ёлка"},
      {"SHIFT_JIS", "shift_jis", "東京事変", "\x93\x8C\x8B\x9E\x8E\x96\x95\xCF", "椎名林檎"},
      {"GBK", "gbk", "王菲", "\xCD\xF5\xB7\xC6", "红豆"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.codePage);
    Use(c.codePage);
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, test::Frames(2));
    {
      ID3v1TagEdit edit(path);
      edit.tag().AddEmpty();
      edit.tag().SetTitle(c.title);
      edit.tag().SetArtist(c.artist);
      edit.Update();
    }
    EXPECT_EQ(TagBytes(path, 3, 30), c.titleBytes + std::string(30 - c.titleBytes.size(), '\0'));
    const ID3v1Values values = ID3v1File::Read(path);
    EXPECT_EQ(values.title, c.title);
    EXPECT_EQ(values.artist, c.artist);
    const std::string mutagen = MutagenID3v1(path, c.pythonCodec);
    if (!mutagen.empty()) {
      EXPECT_EQ(mutagen, c.title + "\n" + c.artist + "\n");
    }
  }
}

// A field is cut before a double-byte character that would not fit whole: its first byte
// alone would read as garbage (and swallow the padding's zero in some readers).
TEST_F(CodePageTest, TheFieldWidthNeverCutsADoubleByteCharacter) {
  for (const char* codePage : {"SHIFT_JIS", "GBK"}) {
    SCOPED_TRACE(codePage);
    Use(codePage);
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, Concat({test::Frames(2), test::Id3v1Tag({})}));
    const std::string ascii29(29, 'a');
    ID3v1TagEdit edit(path);
    edit.tag().SetTitle(ascii29 + "王");   // 29 + 2 bytes: the character does not fit
    edit.tag().SetArtist("aaaaaaaaaaaaaaaaaaaaaaaaaaaa王");  // 28 + 2 bytes: it does
    edit.tag().SetYear("王王王");  // 6 bytes in a 4-byte field: two characters fit
    edit.Update();
    EXPECT_EQ(TagBytes(path, 3, 30), ascii29 + '\0');
    const ID3v1Values values = ID3v1File::Read(path);
    EXPECT_EQ(values.title, ascii29);
    EXPECT_EQ(values.artist, "aaaaaaaaaaaaaaaaaaaaaaaaaaaa王");
    EXPECT_EQ(values.year, "王王");
    EXPECT_EQ(ID3v1Rendering(ascii29 + "王", kID3v1TextWidth), ascii29);
  }
}

// Bytes the code page does not define, or a character cut off by another tagger, read as
// U+FFFD instead of vanishing; the rest of the text stays.
TEST_F(CodePageTest, UndefinedAndCutBytesReadAsReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  Use("WINDOWS-1251");
  EXPECT_EQ(ID3v1CodePage().Decode("\xCA\x98\xEE"), "К" + replacement + "о");
  Use("SHIFT_JIS");
  EXPECT_EQ(ID3v1CodePage().Decode("ab\x93"), "ab" + replacement);
}

// What a code page cannot hold is named, and written as "?".
TEST_F(CodePageTest, EncodingNamesTheCharactersTheCodePageCannotHold) {
  struct Case {
    const char* codePage;
    std::string text;
    std::string bytes;
    std::string unheld;
  };
  const std::vector<Case> cases = {
      {"ISO-8859-1", "Кино?", "?????", "Кино"},
      {"ISO-8859-1", "Cafe\xCC\x81", "Caf\xE9", ""},  // a combining accent joins its letter
      {"WINDOWS-1251", "Кино ü", "\xCA\xE8\xED\xEE ?", "ü"},
      {"GBK", "a東\xFF", "a\x96\x7C?", "\xEF\xBF\xBD"},  // a stray byte is no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage + (" " + c.text));
    const CodePage::Encoded encoded = CodePage::Named(c.codePage)->Encode(c.text);
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.unheld, c.unheld);
  }
}

// Only names iconv knows, for code pages that keep ASCII letters, digits and the space
// as single bytes (the tag's marker and padding rely on them), are taken.
TEST_F(CodePageTest, NamesOfCodePagesThatCannotServeAnID3v1TagAreRefused) {
  for (const char* name : {"windows-1251", "cp1251", "koi8-r", "Shift_JIS", "gbk", "UTF-8", "latin1"}) {
    EXPECT_TRUE(CodePage::Named(name).has_value()) << name;
  }
  for (const char* name : {"", "NO-SUCH-CODE-PAGE", "UTF-16", "UCS-4", "EBCDIC-US", "WINDOWS-1251//TRANSLIT"}) {
    EXPECT_FALSE(CodePage::Named(name).has_value()) << name;
  }
}

// Lyrics3 lyrics are ID3v1-era text too: read in the same code page.
TEST_F(CodePageTest, Lyrics3LyricsAreReadInTheCodePage) {
  Use("WINDOWS-1251");
  test::TempDir dir;
  const std::string cp1251 = "\xCA\xE8\xED\xEE\r\n\xC3\xF0\xF3\xEF\xEF\xE0";  // Кино / Группа
  for (const Bytes& tail : {Concat({test::Lyrics3v2Tag({{"IND", "10"}, {"LYR", cp1251}}), test::Id3v1Tag({})}),
                            Concat({test::Lyrics3v1Tag(cp1251), test::Id3v1Tag({})})}) {
    test::WriteFile(dir / "f.mp3", Concat({test::Frames(2), tail}));
    const File file(dir / "f.mp3", File::Mode::read);
    const CachedFileReader reader(file, 0, 0);
    const AppendedTags tags = FindAppendedTags(reader, file.size(), 0);
    ASSERT_TRUE(tags.lyrics3.has_value());
    EXPECT_EQ(ReadLyrics3Lyrics(reader, *tags.lyrics3), "Кино\r\nГруппа");
  }
}

}  // namespace
}  // namespace virelo
