// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/profile_document.h"

namespace virelo {
namespace {

// A file as a Windows editor and a user's hand leave it: byte order mark, CR LF,
// comments, a line that is no key, unknown sections and keys, other letter case,
// white space, quotes, a repeated section and a repeated key.
const std::string kForeign =
    "\xEF\xBB\xBF; written by hand\r\n"
    "[Unknown]\r\n"
    "x=1\r\n"
    "\r\n"
    "[version 1.2]\r\n"
    "FLAGS = 2 \r\n"
    "not a key line\r\n"
    "x1=\t100\r\n"
    "x1=999\r\n"
    "; about the next section\r\n"
    "\r\n"
    "  [ CustomFormat ]  \r\n"
    "leadzero1=\" \"\r\n"
    "leadzero2='ab'\r\n"
    "FilenameFormat=<Artist> - <Title>\r\n"
    "DirFormat=<Current Folder>\\<Artist>\\<Album>\\\r\n"
    "[Version 1.2]\r\n"
    "y1=5\r\n";

TEST(ProfileDocument, ReadsAForeignFileByTheProfileRules) {
  const ProfileDocument doc = ProfileDocument::parse(kForeign);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Version 1.2", "flags", "2"},
      {"VERSION 1.2", "X1", "100"},  // the first of two keys counts
      {"Version 1.2", "y1", std::nullopt},  // only the first section of a name counts
      {"Version 1.2", "not a key line", std::nullopt},
      {"customformat", "leadzero1", " "},  // quotes keep the space
      {"CustomFormat", "leadzero2", "ab"},
      {"CustomFormat", "FilenameFormat", "<Artist> - <Title>"},
      {"CustomFormat", "DirFormat", "<Current Folder>\\<Artist>\\<Album>\\"},
      {"Unknown", "x", "1"},
      {"Missing", "x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.get(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST(ProfileDocument, UnchangedDocumentGivesBackEveryByte) {
  EXPECT_EQ(ProfileDocument::parse(kForeign).text(), kForeign);
  EXPECT_EQ(ProfileDocument::parse("[a]\nk=v").text(), "[a]\nk=v");
  EXPECT_EQ(ProfileDocument::parse("").text(), "");
}

TEST(ProfileDocument, ChangingAKeyTouchesOnlyItsValue) {
  ProfileDocument doc = ProfileDocument::parse(kForeign);
  doc.set("VERSION 1.2", "flags", "3");
  doc.set("Version 1.2", "x1", "100");  // same value: the line keeps its form
  std::string expected = kForeign;
  expected.replace(expected.find("FLAGS = 2 "), 10, "FLAGS = 3");
  EXPECT_EQ(doc.text(), expected);
}

TEST(ProfileDocument, NewKeyGoesAfterTheSectionsLastKeyWithTheFilesLineEnd) {
  ProfileDocument doc = ProfileDocument::parse(kForeign);
  doc.set("Version 1.2", "showCmd", "1");
  std::string expected = kForeign;
  expected.insert(expected.find("x1=999\r\n") + 8, "showCmd=1\r\n");
  EXPECT_EQ(doc.text(), expected);
  EXPECT_EQ(doc.get("Version 1.2", "showcmd"), "1");
}

TEST(ProfileDocument, NewSectionIsAppendedAfterABlankLine) {
  ProfileDocument doc = ProfileDocument::parse("[a]\r\nk=v");
  doc.set("B", "n", "1");
  doc.set("b", "m", "2");
  EXPECT_EQ(doc.text(), "[a]\r\nk=v\r\n\r\n[B]\r\nn=1\r\nm=2\r\n");

  ProfileDocument empty;
  empty.set("S", "k", "v");
  EXPECT_EQ(empty.text(), "[S]\nk=v\n");
}

TEST(ProfileDocument, KeyOfASectionWithoutKeysGoesRightAfterItsHeader) {
  ProfileDocument doc = ProfileDocument::parse("[a]\n; note\n\n[b]\nk=1\n");
  doc.set("a", "k", "2");
  EXPECT_EQ(doc.text(), "[a]\nk=2\n; note\n\n[b]\nk=1\n");
}

// Keys added one after another into a section that other lines follow: each goes after
// the one before it, and every key, old or new, is found and changed in its own line.
TEST(ProfileDocument, KeysAddedInTurnStayInOrderAndFindable) {
  ProfileDocument doc = ProfileDocument::parse("[a]\nk0=x\n; leads into b\n[b]\nk1=b\n[A]\nk1=dup");
  for (int i = 1; i <= 3; ++i) doc.set("a", std::string("k").append(std::to_string(i)), std::to_string(i));
  doc.set("A", "K2", "two");
  doc.set("a", "k0", "zero");
  EXPECT_EQ(doc.text(), "[a]\nk0=zero\nk1=1\nk2=two\nk3=3\n; leads into b\n[b]\nk1=b\n[A]\nk1=dup");
  for (const char* key : {"k0", "k1", "k2", "k3"}) EXPECT_TRUE(doc.get("a", key).has_value()) << key;
  EXPECT_EQ(doc.get("a", "k1"), "1");
  EXPECT_EQ(doc.get("b", "k1"), "b");
  doc.set("c", "k", "v");
  EXPECT_EQ(doc.text().substr(doc.text().rfind("[A]")), "[A]\nk1=dup\n\n[c]\nk=v\n");
}

TEST(ProfileDocument, EveryValueReadsBackAsItWasWritten) {
  const std::string values[] = {
      "",
      "plain",
      "<Current Folder>\\<Artist>\\<Album>\\",
      "0,5,7,",
      "a=b;c",
      " ",
      "  leading",
      "trailing\t",
      "\"quoted\"",
      "'single'",
      "\"",
      "\"half",
      "()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/",
      "caf\xC3\xA9 \xE2\x99\xAB",
  };
  for (const std::string& v : values) {
    ProfileDocument doc;
    doc.set("S", "k", v);
    EXPECT_EQ(ProfileDocument::parse(doc.text()).get("s", "K"), v) << "[" << v << "]";
  }
}

TEST(ProfileDocument, LineBreaksInAValueCannotAddLines) {
  ProfileDocument doc;
  doc.set("S", "k", "a\r\n[Other]\nx=1");
  const ProfileDocument back = ProfileDocument::parse(doc.text());
  EXPECT_EQ(back.get("S", "k"), "a  [Other] x=1");
  EXPECT_EQ(back.get("Other", "x"), std::nullopt);
}

TEST(ProfileDocument, EntriesListsTheFirstSectionsKeysInOrder) {
  const ProfileDocument doc = ProfileDocument::parse("[F]\nFF1=b\nff0=a\nFF1=c\njunk\n[f]\nFF2=z\n");
  const auto entries = doc.entries("f");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "FF1");
  EXPECT_EQ(entries[1].key, "ff0");
  EXPECT_EQ(entries[1].value, "a");
  EXPECT_EQ(entries[2].value, "c");
}

}  // namespace
}  // namespace virelo
