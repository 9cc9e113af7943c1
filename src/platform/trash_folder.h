// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace virelo {

// Why a file was not moved to the trash: the errno, and, when no trash at all can be used
// for the file, the words that say which trash was refused and why (the whole reason).
struct TrashFailure {
  int osError = 0;
  std::string reason;
};

// A trash folder as the freedesktop.org trash standard lays it out: the file goes under
// files/, its NAME.trashinfo under info/. `topdir` is the mount point that the Path of a
// trashinfo is relative to, or "" for the home trash, whose Paths are absolute.
struct TrashFolder {
  std::string folder;
  std::string topdir;
};

// The user's home trash: $XDG_DATA_HOME/Trash when that variable holds an absolute path,
// else ~/.local/share/Trash. Not created here.
std::string HomeTrashFolder();

// The trash for a file in `realFolder` (a realpath) on `device`: the home trash when the
// file is on the file system (and mount) of the home trash, else the trash at the top of
// the file's own mount (TopdirTrash). A file is never sent to a trash on another file
// system, where it could only be copied. The folder and its files/ and info/ exist when
// this returns true; false fills `failure`.
bool TrashFolderFor(const std::string& realFolder, dev_t device, TrashFolder& trash, TrashFailure& failure);

// The trash at the top of a mounted file system, by the standard's rules: $topdir/.Trash/$uid
// when $topdir/.Trash is a folder (not a symbolic link) with the sticky bit and $uid in it
// is, or can be made, a folder of the user's (not a link); else $topdir/.Trash-$uid, made
// when missing, which must be a folder of the user's and not a link. New folders are
// private to the user (0700). False, with the reason, when neither can be used.
bool TopdirTrash(const std::string& topdir, uid_t uid, TrashFolder& trash, TrashFailure& failure);

}  // namespace virelo
