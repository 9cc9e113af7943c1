// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdio.h>

#include <functional>
#include <string>

#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "platform/file_identity.h"
#include "platform/file_refused.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;

// What a program that saves by "write a new file, rename it over the old one" does.
void ReplaceByRename(const std::string& path, const Bytes& content) {
  const std::string fresh = path + ".new";
  test::WriteFile(fresh, content);
  ASSERT_EQ(::rename(fresh.c_str(), path.c_str()), 0);
}

// An edit reads the file, another program replaces it, then the edit writes. Before, a tag
// that fits went into the replaced file (which no name leads to any more) and counted as
// written, and a tag that grows took the other program's file away by its rename.
TEST(ReplacedFile, AnEditOfAFileReplacedSinceItsReadIsRefusedAndTheirFileStays) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const std::function<void()>& between)> edit;
  };
  const auto v2Edit = [](const std::string& text) {
    return [text](const std::string& path, const std::function<void()>& between) {
      ID3v2TagEdit edit(path);
      edit.SetID3v2Field(ID3v2Field::Title, text);
      between();
      edit.Update();
    };
  };
  const Case cases[] = {
      {"ID3v2 tag that fits", v2Edit("Mine")},
      {"ID3v2 tag that grows", v2Edit(std::string(600, 'M'))},
      {"ID3v1.1 tag", [](const std::string& path, const std::function<void()>& between) {
         ID3v1TagEdit edit(path);
         edit.tag().SetTitle("Mine");
         between();
         edit.Update();
       }},
  };
  const Bytes audio = test::AudioLikeBytes(5000);
  const Bytes original = Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 256), audio, test::Id3v1TagWithTitle("Old")});
  const Bytes theirs = Concat({test::Id3v2Tag({{"TIT2", "Theirs"}}, 3, 256), audio, test::Id3v1TagWithTitle("Theirs")});
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, original);
    try {
      c.edit(path, [&] { ReplaceByRename(path, theirs); });
      ADD_FAILURE() << c.name << ": the write counted as done";
    } catch (const FileRefused& e) {
      EXPECT_STREQ(e.what(), kFileChangedMessage) << c.name;
    }
    EXPECT_EQ(test::ReadFile(path), theirs) << c.name;
  }
}

}  // namespace
}  // namespace virelo
