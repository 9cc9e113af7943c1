// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codecs/code_page.h"
#include "codecs/id3v1_file.h"
#include "operations/commit_edits.h"
#include "operations/copy_tags.h"
#include "operations/correct_case_of_tags.h"
#include "operations/formats_in_use.h"
#include "operations/sync_tags.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;

class ID3v1CodePageOps : public ::testing::Test {
 protected:
  static void Use(const char* name) { SetID3v1CodePage(*CodePage::Named(name)); }
  void TearDown() override { SetID3v1CodePage(CodePage()); }
};

void Tick(EditorPage& page, TagField field, const std::string& text) {
  page[field].text = text;
  page[field].checked = true;
}

// A way the user asks for one exact text in the ID3v1.1 tag of the file "кино - a.mp3";
// `run` returns what the user is told about the file: its Status, or for the editor's
// commit the message ("" when written).
struct AskedText {
  const char* name;
  std::function<std::string(OpsHarness&, const std::string& path)> run;
  const char* refusal;  // in ISO-8859-1
  const char* success;  // in Windows-1251
};

const std::vector<AskedText> kAskedTexts = {
    {"Write Tags",
     [](OpsHarness& h, const std::string& path) {
       Tick(h.ctx.editor.id3v1, kFieldAlbum, "Альбом");
       WriteTags(h.ctx);
       return h.StatusOf(path);
     },
     "ERROR: The ID3v1.1 album cannot hold \"Альбом\" in ISO-8859-1", "OK"},
    {"tags from file names",
     [](OpsHarness& h, const std::string& path) {
       EXPECT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
       WriteTags(h.ctx);
       return h.StatusOf(path);
     },
     "ERROR: The ID3v1.1 artist cannot hold \"кино\" in ISO-8859-1", "OK"},
    {"the editor's commit",
     [](OpsHarness& h, const std::string&) {
       Tick(h.ctx.editor.id3v1, kFieldTitle, "Звезда");
       return CommitEdits(h.ctx, 0, PendingEdits{true, false});
     },
     "The ID3v1.1 title cannot hold \"Звезда\" in ISO-8859-1", ""},
};

// A text the ID3v1 code page cannot hold is not written as "?": the file keeps every byte
// and is not counted as done. In a code page that holds it, the same run writes it.
TEST_F(ID3v1CodePageOps, ATextTheCodePageCannotHoldIsRefusedAndTheFileKept) {
  for (const AskedText& c : kAskedTexts) {
    for (const char* codePage : {"ISO-8859-1", "WINDOWS-1251"}) {
      SCOPED_TRACE(std::string(c.name) + " in " + codePage);
      Use(codePage);
      test::TempDir dir;
      const std::string path = dir / "кино - a.mp3";
      const Bytes before = Concat({test::Frames(3), test::Id3v1TagWithTitle("old")});
      test::WriteFile(path, before);
      OpsHarness h({path});
      h.SelectAll();
      const std::string told = c.run(h, path);
      if (std::string(codePage) == "ISO-8859-1") {
        EXPECT_EQ(test::ReadFile(path), before);
        EXPECT_EQ(told, c.refusal);
      } else {
        EXPECT_EQ(told, c.success);
        const ID3v1Values v1 = ID3v1File::Read(path);
        EXPECT_TRUE(v1.title == "Звезда" || v1.album == "Альбом" || v1.artist == "кино") << v1.title;
      }
    }
  }
}

// Case correction in a code page other than ISO-8859-1 corrects its letters; a corrected
// text the code page cannot hold ("µ" becomes the Greek capital, which Windows-1251
// lacks) refuses the file.
TEST_F(ID3v1CodePageOps, CaseCorrectionWorksInTheCodePageAndRefusesWhatItCannotHold) {
  Use("WINDOWS-1251");
  test::TempDir dir;
  test::Id3v1Fields good;
  good.title = "\xEA\xE8\xED\xEE \xE8 \xE7\xE2\xE5\xE7\xE4\xE0";  // "кино и звезда"
  test::Id3v1Fields micro;
  micro.title = "\xB5";  // "µ"
  test::WriteFile(dir / "a.mp3", Concat({test::Frames(3), test::Id3v1Tag(good)}));
  const Bytes microFile = Concat({test::Frames(3), test::Id3v1Tag(micro)});
  test::WriteFile(dir / "b.mp3", microFile);
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.SelectAll();

  CorrectCaseOfTags(h.ctx);

  EXPECT_EQ(ID3v1File::Read(dir / "a.mp3").title, "Кино И Звезда");
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), microFile);
  EXPECT_EQ(h.StatusOf(dir / "b.mp3"), "ERROR: The ID3v1.1 title cannot hold \"Μ\" in WINDOWS-1251");
  EXPECT_EQ(h.reporter.statusLine, "Status: Corrected Case of Tags 1 of 2 Files");
}

// Copy and Sync into the ID3v1.1 tag keep writing what the tag can hold of an ID3v2 text,
// with "?" for the rest, and say so after "OK: ". In a code page that holds the text, the
// copy is exact and needs no note.
TEST_F(ID3v1CodePageOps, CopyAndSyncIntoID3v1WriteTheRenderingWithANote) {
  struct Case {
    const char* codePage;
    const char* v1Title;
    const char* status;
  };
  const Case cases[] = {
      {"ISO-8859-1", "Fairuz ?????", "OK: Title, Artist written with \"?\" for what ISO-8859-1 cannot hold"},
      {"WINDOWS-1256", "Fairuz فيروز", "OK"},
  };
  for (const Case& c : cases) {
    for (const bool sync : {false, true}) {
      SCOPED_TRACE(std::string(c.codePage) + (sync ? " sync" : " copy"));
      Use(c.codePage);
      test::TempDir dir;
      const std::string path = dir / "a.mp3";
      test::WriteFile(path, Concat({test::Id3v2Tag({{"TIT2", "Fairuz فيروز"}, {"TPE1", "فيروز"}, {"TALB", "Ok"}}),
                                    test::Frames(3)}));
      OpsHarness h({path});
      h.ctx.currentTab = Tab::id3v1;
      h.settings.preferences.showCopyPageFirst = false;
      h.SelectAll();
      if (sync) {
        SyncTags(h.ctx);
      } else {
        CopyTags(h.ctx, CopyDirection::v2ToV1);
      }
      const ID3v1Values v1 = ID3v1File::Read(path);
      EXPECT_EQ(v1.title, c.v1Title);
      EXPECT_EQ(v1.album, "Ok");
      EXPECT_EQ(h.StatusOf(path), c.status);
    }
  }
}

}  // namespace
}  // namespace virelo
