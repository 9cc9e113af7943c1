// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::RunAsUnprivilegedUser;

using test::TempDir;

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // Records each variable's previous value, or its absence, before changing it; a null value
  // unsets the variable instead of setting it.
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value) ::setenv(name, value, 1);
      else ::unsetenv(name);
    }
  }
  // Puts every recorded variable back: one that existed gets its old value again, one that did not
  // is unset.
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  // Keyed by variable name; nullopt means the variable was not set before the test.
  std::map<std::string, std::optional<std::string>> saved_;
};

std::string ReadText(const std::string& path) {
  const test::Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// A home folder and an empty program search path, so that defaults do not depend on the
// machine the tests run on.
class SettingsFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // dir is declared first, so it is built before env and its path can be used here; members are
  // destroyed in reverse order, so HOME and PATH are restored before the folder goes.
  ScopedEnv env{{"HOME", dir.path().c_str()}, {"PATH", dir.path().c_str()}};
};

// Without a settings file, every value is a default; HOME points at the temporary folder, so the
// folder defaults can be compared with it.
TEST_F(SettingsFileTest, FirstStartWithoutAFileGivesEveryDefault) {
  const std::string path = dir / "config/virelo/qxa.ini";
  const Settings s = LoadSettings(path);

  EXPECT_FALSE(s.placement.isComplete());
  // A placement value of -1 means no stored window position, which is why the placement is
  // incomplete.
  EXPECT_EQ(s.placement.left, -1);
  EXPECT_EQ(s.placement.lowerHeight, -1);
  EXPECT_EQ(s.openDialog.loadedFolder, dir.path());  // the home folder
  EXPECT_EQ(s.openDialog.pictureFolder, dir.path());
  EXPECT_FALSE(s.openDialog.includeSubfolders);
  EXPECT_EQ(s.openDialog.filterIndex, 1);
  EXPECT_EQ(s.currentTab, 0);
  EXPECT_EQ(s.id3v1TagBoxes, kAllFieldsOn);
  EXPECT_EQ(s.id3v2TagBoxes, kAllFieldsOn);
  EXPECT_EQ(s.preferences.id3v1Export.columns, DefaultExportColumns(23));
  EXPECT_EQ(s.preferences.id3v1Export.columns.back(), 21);
  EXPECT_EQ(s.preferences.id3v2Export.columns.back(), 23);
  EXPECT_TRUE(s.preferences.id3v1Export.showPageFirst);
  EXPECT_TRUE(s.preferences.id3v2Export.showPageFirst);
  EXPECT_FALSE(s.preferences.keepFileTimes);
  EXPECT_FALSE(s.preferences.loadAtStart);
  EXPECT_EQ(s.preferences.caseSymbols, "()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/");
  EXPECT_EQ(s.preferences.caseSymbols.size(), 41u);
  EXPECT_EQ(s.preferences.prefixWords, "Mc,O',N',3D");
  EXPECT_EQ(s.preferences.upperWords, "DJ,MC,ABBA,MLTR,TLC,LL,II,UB40");
  EXPECT_EQ(s.preferences.lowerWords, "and,aka,vs,feat");
  for (const ListColours& c : {s.preferences.id3v1Colours, s.preferences.id3v2Colours}) {
    EXPECT_EQ(c.background, 0x00fff5e7u);
    EXPECT_EQ(c.text, 0u);
    EXPECT_EQ(c.noTagBackground, 0x00e8e8e8u);
    EXPECT_EQ(c.noTagText, 0x005063afu);
  }
  EXPECT_TRUE(s.preferences.showCopyPageFirst);
  EXPECT_EQ(s.preferences.copyFields, kAllFieldsOn);
  // PATH holds only the empty temporary folder, so no player program is found and the command
  // stays empty.
  EXPECT_EQ(s.preferences.enqueueCommand, "");  // no player installed
  EXPECT_EQ(s.preferences.allmusicHost, "www.allmusic.com");
  const CustomFormatSettings& f = s.customFormat;
  EXPECT_FALSE(f.useFilenameFormat);
  EXPECT_EQ(f.filenameFormat, "");
  EXPECT_EQ(f.fileFormats, std::nullopt);
  EXPECT_EQ(f.dirFormats, std::nullopt);
  EXPECT_EQ(f.renameOptions.padBelow10, "0");
  EXPECT_EQ(f.renameOptions.padBelow100, "0");
  EXPECT_EQ(s.id3v1Columns.order, DefaultColumnOrder(23));
  EXPECT_TRUE(s.id3v1Columns.widths.empty());

  FileStatus status;
  // A nonzero result from GetFileStatus means the file does not exist.
  EXPECT_NE(GetFileStatus(path, status), 0) << "loading must not create the file";
}

// Both fake players are on PATH, yet the expected command is the one for vlc, so vlc is preferred
// over clementine.
TEST_F(SettingsFileTest, EnqueueCommandDefaultsToTheFirstInstalledPlayer) {
  for (const char* program : {"clementine", "vlc"}) {
    test::WriteFile(dir / program, "#!/bin/sh\n");
    ::chmod((dir / program).c_str(), 0755);
  }
  EXPECT_EQ(DefaultSettings().preferences.enqueueCommand, "vlc --one-instance --playlist-enqueue");

  // An empty value in the file reads as absent and falls back to its default, both for the enqueue
  // command and for the host.
  test::WriteFile(dir / "s.ini", "[Preferences]\nEnqueueCommand=\nAllmusicHost=\n");
  EXPECT_EQ(LoadSettings(dir / "s.ini").preferences.enqueueCommand, "vlc --one-instance --playlist-enqueue");
  EXPECT_EQ(LoadSettings(dir / "s.ini").preferences.allmusicHost, "www.allmusic.com");
  test::WriteFile(dir / "s.ini", "[Preferences]\nEnqueueCommand=mpc add\n");
  EXPECT_EQ(LoadSettings(dir / "s.ini").preferences.enqueueCommand, "mpc add");
}

// A settings file from before the ID3v1 text encoding existed reads as ISO-8859-1; a
// chosen encoding is saved under its own key and read back.
TEST_F(SettingsFileTest, ID3v1EncodingIsLatin1UnlessSavedAndReadsBackAsSaved) {
  test::WriteFile(dir / "old.ini", "[Preferences]\nbTime=1\n");
  EXPECT_EQ(LoadSettings(dir / "old.ini").preferences.id3v1Encoding, "ISO-8859-1");
  Settings s = LoadSettings(dir / "old.ini");
  s.preferences.id3v1Encoding = "WINDOWS-1251";
  SaveSettings(s, dir / "old.ini");
  // The key is written on a line of its own in the Preferences section.
  EXPECT_NE(ReadText(dir / "old.ini").find("\nID3v1Encoding=WINDOWS-1251"), std::string::npos);
  EXPECT_EQ(LoadSettings(dir / "old.ini"), s);
}

// Every key, spelled in other letter case, in a settings file written on Windows (CR LF,
// byte order mark, backslashes in folders).
const std::string kWindowsFile =
    "\xEF\xBB\xBF[version 1.2]\r\n"
    "flags=0\r\nshowcmd=1\r\nX1=5000\r\ny1=20\r\nx2=800\r\ny2=600\r\n"
    "[ID3v1ColOrder]\r\nColOrder=1,0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,\r\n"
    "[ID3v1ColWidth]\r\nColWidth=300,100,\r\n"
    "[ID3v2ColOrder]\r\nColOrder=0,1,2,\r\n"
    "; a comment the program never wrote\r\n"
    "[Plugins]\r\nSomething=else\r\n"
    "[OPENDLG]\r\ninitialpath=D:\\Music\r\nRecursesubdir=1\r\nInitialPicPath=c:\\pics\\\r\nnFilterIndex=2\r\n"
    "[CurrentTab]\r\nnTab=2\r\n"
    "[CustomFormat]\r\nCFChk=1\r\nFilenameFormat=<Track> <Title>\r\nFFlistcount=2\r\n"
    "FF0=<Artist> - <Title>\r\nFF1=<Track> <Title>\r\nFF2=<Year> stays unread\r\n"
    "bUseLZero=1\r\nleadzero1=00\r\nleadzero2=\" \"\r\nbappendbit=1\r\nbappendmode=0\r\n"
    "DFChk=1\r\nDirFormat=<Current Folder>\\<Artist>\\<Album>\\\r\nDFlistcount=1\r\n"
    "DF0=<Current Folder>\\<Artist>\\<Album>\\\r\n"
    "[TagBoxes]\r\nartist1=0\r\nTitle1=1\r\nTRACK2=0\r\n"
    "[Preferences]\r\nID3v1Export=0,1,2,\r\nID3v1nExport=3\r\nbpromptID3v1=0\r\n"
    "ID3v2Export=0,5,\r\nID3v2nExport=3\r\n"
    "btime=1\r\nbAutoLoad=1\r\nupperwords=DJ,AC/DC\r\n"
    "crv1FClr=00FFF5E7\r\ncrv1FTxtClr=ff\r\ncrv2FClr=not hex\r\n"
    "bpromptcopy=0\r\narCopyTag=1010101\r\n";

// Key names are matched whatever their letter case; values that are present but unusable fall back
// to defaults, key by key.
TEST_F(SettingsFileTest, ReadsEveryKindOfKeyFromAWindowsFile) {
  test::WriteFile(dir / "qxa.ini", kWindowsFile);
  const Settings s = LoadSettings(dir / "qxa.ini");

  EXPECT_TRUE(s.placement.isComplete());
  EXPECT_EQ(s.placement.left, 5000);
  EXPECT_EQ(s.placement.showState, 1);
  EXPECT_EQ(s.placement.lowerHeight, -1) << "a file from before the split places the window without it";
  EXPECT_EQ(s.id3v1Columns.order[0], 1);
  EXPECT_EQ(s.id3v1Columns.widths, (std::vector<int>{300, 100}));
  // Only three of the 25 ID3v2 columns are listed, so the whole order is ignored and the default
  // is used.
  EXPECT_EQ(s.id3v2Columns.order, DefaultColumnOrder(25)) << "a short order is ignored";
  EXPECT_EQ(s.openDialog.loadedFolder, "D:\\Music");
  EXPECT_TRUE(s.openDialog.includeSubfolders);
  EXPECT_EQ(s.openDialog.pictureFolder, "c:\\pics\\");
  EXPECT_EQ(s.openDialog.filterIndex, 2);
  EXPECT_EQ(s.currentTab, 2);
  const CustomFormatSettings& f = s.customFormat;
  EXPECT_TRUE(f.useFilenameFormat);
  EXPECT_EQ(f.filenameFormat, "<Track> <Title>");
  // FFlistcount=2 limits the list to FF0 and FF1, so FF2 is never read.
  EXPECT_EQ(f.fileFormats, (std::vector<std::string>{"<Artist> - <Title>", "<Track> <Title>"}));
  EXPECT_EQ(f.renameOptions.padBelow10, "00");
  EXPECT_EQ(f.renameOptions.padBelow100, " ");
  EXPECT_TRUE(f.renameOptions.appendBitrate);
  EXPECT_EQ(f.dirFormat, "<Current Folder>\\<Artist>\\<Album>\\");
  EXPECT_EQ(f.dirFormats, std::vector<std::string>{"<Current Folder>\\<Artist>\\<Album>\\"});
  EXPECT_FALSE(s.id3v1TagBoxes[kFieldArtist]);
  EXPECT_TRUE(s.id3v1TagBoxes[kFieldTitle]);
  EXPECT_FALSE(s.id3v2TagBoxes[kFieldTrack]);
  EXPECT_TRUE(s.id3v2TagBoxes[kFieldArtist]);
  const Preferences& p = s.preferences;
  EXPECT_EQ(p.id3v1Export.columns, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(p.id3v1Export.showPageFirst);
  // ID3v2nExport promises three columns but the list gives two, so the default export columns are
  // used.
  EXPECT_EQ(p.id3v2Export.columns, DefaultExportColumns(25)) << "three promised, two given";
  EXPECT_TRUE(p.keepFileTimes);
  EXPECT_TRUE(p.loadAtStart);
  EXPECT_EQ(p.upperWords, "DJ,AC/DC");
  EXPECT_EQ(p.lowerWords, "and,aka,vs,feat");
  EXPECT_EQ(p.id3v1Colours.background, 0x00fff5e7u);
  // Colours are read as hexadecimal: "ff" gives 0xff, and "not hex" for crv2FClr gives 0.
  EXPECT_EQ(p.id3v1Colours.text, 0xffu);
  EXPECT_EQ(p.id3v2Colours.background, 0u);
  EXPECT_FALSE(p.showCopyPageFirst);
  EXPECT_EQ(p.copyFields, (FieldSwitches{true, false, true, false, true, false, true}));
}

// Saving over a file it did not write must keep the byte order mark, comments, unknown sections,
// unread keys and the spelling of existing keys; only the values change.
TEST_F(SettingsFileTest, SavingKeepsEveryLineItDoesNotOwn) {
  const std::string path = dir / "qxa.ini";
  test::WriteFile(path, kWindowsFile);
  SaveSettings(LoadSettings(path), path);
  const std::string saved = ReadText(path);

  EXPECT_EQ(saved.rfind("\xEF\xBB\xBF[version 1.2]\r\n", 0), 0u);
  EXPECT_NE(saved.find("; a comment the program never wrote\r\n[Plugins]\r\nSomething=else\r\n"), std::string::npos);
  EXPECT_NE(saved.find("FF2=<Year> stays unread\r\n"), std::string::npos);
  EXPECT_NE(saved.find("X1=5000\r\n"), std::string::npos) << "the key keeps its spelling";
  // The colour is written as lower-case hex without leading zeros, so 00FFF5E7 becomes fff5e7.
  EXPECT_NE(saved.find("crv1FClr=fff5e7\r\n"), std::string::npos);
  EXPECT_NE(saved.find("leadzero2=\" \"\r\n"), std::string::npos);
  // The broken ID3v2 export read as the default, and that default (0 to 23, 24 columns) is what is
  // saved, together with its count.
  EXPECT_NE(saved.find("ID3v2Export=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,\r\n"),
            std::string::npos);
  EXPECT_NE(saved.find("ID3v2nExport=24\r\n"), std::string::npos);
  EXPECT_NE(saved.find("arCopyTag=1010101\r\n"), std::string::npos);
  // Checking at - 1 is in bounds because the file starts with the byte order mark and a section
  // header, so no newline sits at index 0.
  for (std::size_t at = saved.find('\n'); at != std::string::npos; at = saved.find('\n', at + 1)) {
    ASSERT_EQ(saved[at - 1], '\r') << "every line keeps the file's CR LF, also the added ones";
  }
  EXPECT_EQ(test::FolderNames(dir.path()), std::set<std::string>{"qxa.ini"}) << "no temporary file is left";
}

// Values chosen to be awkward (leading and trailing spaces, quotes, an empty symbol list, a
// negative coordinate) must survive a save and a load; a second save must write the same bytes.
TEST_F(SettingsFileTest, LoadSaveLoadKeepsEveryValueAndASecondSaveChangesNoByte) {
  Settings s = DefaultSettings();
  s.placement = {2, 3, -20, 10, 1900, 1000, 240};
  s.id3v1Columns.order = {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  s.id3v2Columns.widths = std::vector<int>(25, 77);
  s.openDialog = {"/music/a b", true, 3, "/pics/"};
  s.currentTab = 1;
  s.customFormat = {true, " <Artist> - <Title> ", std::vector<std::string>{"<Artist>", "\"<Title>\""},
                    {true, " ", "'0'", true, true}, true, "<Current Folder>/<Album>/", std::vector<std::string>{}};
  s.id3v1TagBoxes = {false, true, false, true, false, true, false};
  s.id3v2TagBoxes = {true, false, true, false, true, false, true};
  s.preferences.id3v1Export = {{22, 0, 1}, false};
  s.preferences.id3v2Export = {{5, 4}, false};
  s.preferences.keepFileTimes = true;
  s.preferences.loadAtStart = true;
  s.preferences.caseSymbols = "";
  s.preferences.prefixWords = "mc,o'";
  s.preferences.upperWords = "ABBA,AC/DC";
  s.preferences.lowerWords = "and,aka,vs,feat,de,la";
  s.preferences.id3v1Colours = {0x1, 0x2, 0x3, 0x4};
  s.preferences.id3v2Colours = {0xffffff, 0x10, 0x0, 0x123456};
  s.preferences.showCopyPageFirst = false;
  s.preferences.copyFields = {false, false, false, false, false, false, true};
  s.preferences.enqueueCommand = "mpc add";
  s.preferences.allmusicHost = "example.org";

  // The first pass starts from no file; the second starts from the Windows file. RemoveFile
  // ensures that the first pass's output does not become the second pass's start.
  for (const std::string& start : {std::string(), kWindowsFile}) {
    // The path lies in folders that do not exist yet, so the save must create them.
    const std::string path = dir / "round/trip/qxa.ini";
    if (!start.empty()) test::WriteFile(path, start);
    SaveSettings(s, path);
    EXPECT_EQ(LoadSettings(path), s);
    const std::string first = ReadText(path);
    SaveSettings(LoadSettings(path), path);
    EXPECT_EQ(ReadText(path), first);
    RemoveFile(path);
  }
}

// The count decides the list: no count, or -1, gives no list at all; 0, other negative numbers or
// a non-number give an empty list; otherwise only FF0 up to FF(count-1) are read, in index order.
TEST_F(SettingsFileTest, FormatListsHoldOnlyAsManyEntriesAsTheirCount) {
  const std::string path = dir / "qxa.ini";
  struct Case {
    const char* section;
    std::optional<std::vector<std::string>> list;
  } cases[] = {
      {"", std::nullopt},
      {"FFlistcount=-1\nFF0=a\n", std::nullopt},
      {"FFlistcount=0\nFF0=a\n", std::vector<std::string>{}},
      {"FFlistcount=-7\nFF0=a\n", std::vector<std::string>{}},
      {"FFlistcount=x\nFF0=a\n", std::vector<std::string>{}},
      {"FFlistcount=2\nFF1=b\nFF0=a\nFF2=c\n", std::vector<std::string>{"a", "b"}},
      {"ffListCount=3\nff0=a\nFF2=c\nFF01=x\n", std::vector<std::string>{"a", "c"}},  // FF1 missing
      {"FFlistcount=2000000000\nFF0=a\nFF0=dup\n", std::vector<std::string>{"a"}},
  };
  for (const Case& c : cases) {
    test::WriteFile(path, std::string("[CustomFormat]\n") + c.section);
    EXPECT_EQ(LoadSettings(path).customFormat.fileFormats, c.list) << c.section;
  }

  // A shorter list leaves the old entries in the file; its count hides them.
  test::WriteFile(path, "[CustomFormat]\nFFlistcount=3\nFF0=a\nFF1=b\nFF2=c\n");
  Settings s = LoadSettings(path);
  s.customFormat.fileFormats = std::vector<std::string>{"z"};
  // Saving a one-entry list rewrites the count to 1 and FF0, but leaves FF2=c in the file, where
  // the count hides it from the next load.
  SaveSettings(s, path);
  EXPECT_NE(ReadText(path).find("FF2=c\n"), std::string::npos);
  EXPECT_EQ(LoadSettings(path).customFormat.fileFormats, std::vector<std::string>{"z"});
}

// Each damaged value falls back in its own way: "abc" reads as 0, an empty filter index as 0 (not
// its default of 1), a five-digit copy mask as all fields on, a column order with a repeated 0 as
// the default order, and the widths stop at the empty entry.
TEST_F(SettingsFileTest, DamagedValuesReadAsTheirEncodingSays) {
  const std::string path = dir / "qxa.ini";
  test::WriteFile(path,
                  "[CurrentTab]\nnTab=abc\n[OpenDlg]\nnFilterIndex=\n"
                  "[Preferences]\narCopyTag=00000\nID3v1Export=0,5,\nID3v1nExport=3\n"
                  "[ID3v1ColOrder]\nColOrder=0,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,\n"
                  "[ID3v2ColWidth]\nColWidth=50,60,,70,\n");
  const Settings s = LoadSettings(path);
  EXPECT_EQ(s.currentTab, 0);
  EXPECT_EQ(s.openDialog.filterIndex, 0);
  EXPECT_EQ(s.preferences.copyFields, kAllFieldsOn);
  EXPECT_EQ(s.preferences.id3v1Export.columns, DefaultExportColumns(23));
  EXPECT_EQ(s.id3v1Columns.order, DefaultColumnOrder(23));
  EXPECT_EQ(s.id3v2Columns.widths, (std::vector<int>{50, 60}));
}

// The parent folders a/b/c are created; a new file uses LF line ends and starts with the placement
// section, where flags is -1.
TEST_F(SettingsFileTest, MissingFoldersAreCreatedOnTheFirstSave) {
  const std::string path = dir / "a/b/c/qxa.ini";
  SaveSettings(DefaultSettings(), path);
  EXPECT_EQ(LoadSettings(path), DefaultSettings());
  EXPECT_EQ(ReadText(path).rfind("[Version 1.2]\nflags=-1\n", 0), 0u);
}

// A path below a regular file cannot become a folder; saving throws FileError, loading gives
// defaults, and the blocking file keeps its content.
TEST_F(SettingsFileTest, FolderThatCannotBeCreatedFailsWithoutHarm) {
  test::WriteFile(dir / "file", "x");
  EXPECT_THROW(SaveSettings(DefaultSettings(), dir / "file/qxa.ini"), FileError);
  EXPECT_EQ(LoadSettings(dir / "file/qxa.ini"), DefaultSettings());
  EXPECT_EQ(ReadText(dir / "file"), "x");
}

// In a folder the user may not write, loading still works, and saving throws FileError, leaving
// the file and the folder as they were, with no temporary copy left behind.
TEST_F(SettingsFileTest, ReadOnlyFolderIsNotFatalAndLeavesTheFileAlone) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string folder = dir / "ro";
  test::MakeFolder(folder);
  const std::string path = folder + "/qxa.ini";
  test::WriteFile(path, "[CurrentTab]\nnTab=2\n");
  ::chmod(path.c_str(), 0644);
  ::chmod(folder.c_str(), 0555);

  // The child's exit code tells the outcomes apart: 0 for the expected FileError, 1 if loading
  // failed, 2 if saving unexpectedly succeeded.
  const int code = RunAsUnprivilegedUser([&] {
    Settings s = LoadSettings(path);
    if (s.currentTab != 2) return 1;
    s.currentTab = 1;
    try {
      SaveSettings(s, path);
    } catch (const FileError&) {
      return 0;
    }
    return 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadText(path), "[CurrentTab]\nnTab=2\n");
  EXPECT_EQ(test::FolderNames(folder), std::set<std::string>{"qxa.ini"});
}

// A file with mode 0 reads as defaults (currentTab 0), and saving those defaults must throw rather
// than overwrite the unread settings.
TEST_F(SettingsFileTest, FileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir / "qxa.ini";
  test::WriteFile(path, "[CurrentTab]\nnTab=2\n");
  ::chmod(path.c_str(), 0);

  const int code = RunAsUnprivilegedUser([&] {
    const Settings s = LoadSettings(path);
    if (s.currentTab != 0) return 1;
    try {
      SaveSettings(s, path);
    } catch (const FileError&) {
      return 0;
    }
    return 2;
  });
  EXPECT_EQ(code, 0);
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(ReadText(path), "[CurrentTab]\nnTab=2\n");
}

// Saving through a symbolic link leaves the link in place and writes the new settings into the
// file it points to.
TEST_F(SettingsFileTest, ALinkedSettingsFileIsReplacedBehindTheLink) {
  test::MakeFolder(dir / "dotfiles");
  test::WriteFile(dir / "dotfiles/qxa.ini", "[CurrentTab]\nnTab=2\n");
  ASSERT_EQ(::symlink("dotfiles/qxa.ini", (dir / "qxa.ini").c_str()), 0);
  Settings s = LoadSettings(dir / "qxa.ini");
  EXPECT_EQ(s.currentTab, 2);
  s.currentTab = 1;
  SaveSettings(s, dir / "qxa.ini");
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "qxa.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(LoadSettings(dir / "dotfiles/qxa.ini").currentTab, 1);
}

// VIRELO_SETTINGS wins when it is set and non-empty; next comes a qxa.ini beside the executable;
// then XDG_CONFIG_HOME, if it is an absolute path; otherwise HOME/.config.
TEST_F(SettingsFileTest, LocationFollowsEnvironmentThenPortableFileThenConfigFolder) {
  const std::string exeFolder = dir / "bin/";
  test::MakeFolder(exeFolder);
  {
    ScopedEnv e{{"VIRELO_SETTINGS", nullptr}, {"XDG_CONFIG_HOME", nullptr}};
    EXPECT_EQ(SettingsFilePath(exeFolder), dir / ".config/virelo/qxa.ini");
  }
  {
    // An empty VIRELO_SETTINGS counts as unset.
    ScopedEnv e{{"VIRELO_SETTINGS", ""}, {"XDG_CONFIG_HOME", "/xdg"}};
    EXPECT_EQ(SettingsFilePath(exeFolder), "/xdg/virelo/qxa.ini");
  }
  {
    // A relative XDG_CONFIG_HOME is ignored, and the HOME-based folder is used instead.
    ScopedEnv e{{"VIRELO_SETTINGS", nullptr}, {"XDG_CONFIG_HOME", "relative"}};
    EXPECT_EQ(SettingsFilePath(exeFolder), dir / ".config/virelo/qxa.ini");
  }
  // From here on, a portable file exists in the executable's folder, and it outranks
  // XDG_CONFIG_HOME.
  test::WriteFile(exeFolder + "qxa.ini", "");
  {
    ScopedEnv e{{"VIRELO_SETTINGS", nullptr}, {"XDG_CONFIG_HOME", "/xdg"}};
    EXPECT_EQ(SettingsFilePath(exeFolder), exeFolder + "qxa.ini");
  }
  {
    ScopedEnv e{{"VIRELO_SETTINGS", "/elsewhere/s.ini"}};
    EXPECT_EQ(SettingsFilePath(exeFolder), "/elsewhere/s.ini");
  }
}

}  // namespace
}  // namespace virelo
