// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/freedesktop_trash.h"
#include "platform/trash_folder.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

constexpr uid_t kNobody = 65534;

void Folder(const std::string& path, mode_t mode) {
  test::MakeFolder(path);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void Link(const std::string& target, const std::string& link) {
  std::filesystem::create_directory_symlink(target, link);
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The trash at the top of a mount: the shared .Trash only as a real folder with the sticky
// bit, never through a link, and a trash folder only when it is a folder of the user's.
// The table sets up the mount's top (here a temporary folder) and says which trash is
// used, or why none can be.
TEST(TopdirTrash, FollowsTheSharedAndThePerUserTrashRules) {
  const uid_t uid = ::getuid();
  const std::string mine = std::to_string(uid);
  struct Case {
    std::string what;
    std::function<void(const std::string& top)> setUp;
    std::string trash;   // relative to the top, when one is used
    std::string reason;  // the end of the reason, when none can be
    bool needsRoot = false;
  };
  const Case cases[] = {
      {"nothing there yet", [](const std::string&) {}, ".Trash-" + mine, ""},
      {"a shared .Trash with the sticky bit", [](const std::string& top) { Folder(top + "/.Trash", 01777); },
       ".Trash/" + mine, ""},
      {"a shared .Trash without the sticky bit", [](const std::string& top) { Folder(top + "/.Trash", 0777); },
       ".Trash-" + mine, ""},
      {"a shared .Trash that is a link",
       [](const std::string& top) {
         Folder(top + "/elsewhere", 01777);
         Link(top + "/elsewhere", top + "/.Trash");
       },
       ".Trash-" + mine, ""},
      {"the user's folder in the shared .Trash is a link",
       [&](const std::string& top) {
         Folder(top + "/.Trash", 01777);
         Folder(top + "/elsewhere", 0700);
         Link(top + "/elsewhere", top + "/.Trash/" + mine);
       },
       ".Trash-" + mine, ""},
      {"the user's folder in the shared .Trash is another user's",
       [&](const std::string& top) {
         Folder(top + "/.Trash", 01777);
         Folder(top + "/.Trash/" + mine, 0700);
         ASSERT_EQ(::chown((top + "/.Trash/" + mine).c_str(), kNobody, kNobody), 0);
       },
       ".Trash-" + mine, "", true},
      {".Trash-uid is a link",
       [&](const std::string& top) {
         Folder(top + "/elsewhere", 0700);
         Link(top + "/elsewhere", top + "/.Trash-" + mine);
       },
       "", "/.Trash-" + mine + "\" is a symbolic link"},
      {".Trash-uid is a file", [&](const std::string& top) { test::WriteFile(top + "/.Trash-" + mine, "x"); }, "",
       "/.Trash-" + mine + "\" is not a folder"},
      {"files/ in .Trash-uid is a link",
       [&](const std::string& top) {
         Folder(top + "/.Trash-" + mine, 0700);
         Folder(top + "/elsewhere", 0700);
         Link(top + "/elsewhere", top + "/.Trash-" + mine + "/files");
       },
       "", "/.Trash-" + mine + "/files\" is a symbolic link"},
      {".Trash-uid is another user's",
       [&](const std::string& top) {
         Folder(top + "/.Trash-" + mine, 0700);
         ASSERT_EQ(::chown((top + "/.Trash-" + mine).c_str(), kNobody, kNobody), 0);
       },
       "", "/.Trash-" + mine + "\" belongs to another user", true},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;  // giving a folder to another user needs root
    TempDir top;
    c.setUp(top.path());
    TrashFolder trash;
    TrashFailure failure;
    const bool usable = TopdirTrash(top.path(), uid, trash, failure);
    if (c.reason.empty()) {
      ASSERT_TRUE(usable) << c.what << ": " << failure.reason;
      EXPECT_EQ(trash.folder, top / c.trash) << c.what;
      EXPECT_EQ(trash.topdir, top.path()) << c.what;
      for (const char* part : {"", "/files", "/info"}) EXPECT_EQ(ModeOf(trash.folder + part), 0700u) << c.what << part;
    } else {
      ASSERT_FALSE(usable) << c.what;
      EXPECT_NE(failure.osError, 0) << c.what;
      EXPECT_EQ(failure.reason, "No trash can be used on the file system at \"" + top.path() + "\": \"" +
                                    top.path() + c.reason)
          << c.what;
    }
    // Nothing is ever made behind a link.
    if (std::filesystem::exists(top / "elsewhere")) {
      EXPECT_EQ(test::FolderNames(top / "elsewhere"), std::set<std::string>{}) << c.what;
    }
  }
}

// The trashinfo is written before the move; a move that fails takes it back and leaves
// the file where it was. A folder the user may not change holds the file here.
TEST(MoveToTrash, AFailedMoveLeavesNoTrashInfo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a folder of another user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  Folder(dir / "data", 0777);
  test::MakeFolder(dir / "music");
  test::WriteFile(dir / "music/a.mp3", "song");

  const int code = test::RunAsUnprivilegedUser([&] {
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    TrashFailure failure;
    if (MoveToTrash(dir / "music/a.mp3", failure)) return 1;
    return failure.osError == EACCES && failure.reason.empty() ? 0 : 2;
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(test::ReadFile(dir / "music/a.mp3").size(), 4u);
  EXPECT_EQ(test::FolderNames(dir / "data/Trash/info"), std::set<std::string>{});
  EXPECT_EQ(test::FolderNames(dir / "data/Trash/files"), std::set<std::string>{});
}

}  // namespace
}  // namespace virelo
