// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace virelo {

// What a copy of Virelo's is: a temporary copy still being written (or left half-written
// by a killed run), or a recovery copy that holds the complete new content of a file that
// is being written over in place.
enum class CopyKind { temporary, recovery };

// The proof that a file beside an original is a copy Virelo made of it, kept in the
// extended attribute "user.virelo.copy" of the copy itself: a name that merely looks like
// one of Virelo's is never enough to remove a file or to write its bytes over another.
struct CopyMark {
  CopyKind kind = CopyKind::temporary;
  // The original file the copy was made for: its file system, inode and name in the
  // copy's folder.
  dev_t device = 0;
  ino_t inode = 0;
  std::string originalName;
  // A recovery copy: the size of the complete new content (-1 for a temporary copy).
  std::int64_t size = -1;
};

// Stores `mark` on the open copy. Returns 0, or the errno (ENOTSUP where the file system
// keeps no user attributes: the copy then stays unmarked and is never taken for one).
int WriteCopyMark(int fd, const CopyMark& mark);

// The mark of the open file, or nothing when it carries none (or one that does not read
// as a mark).
std::optional<CopyMark> ReadCopyMark(int fd);

}  // namespace virelo
