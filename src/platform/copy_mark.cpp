// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/copy_mark.h"

#include <sys/xattr.h>

#include <cerrno>
#include <sstream>

namespace virelo {

namespace {

constexpr const char* kAttribute = "user.virelo.copy";
constexpr const char* kFormat = "virelo-copy/1";
// Room for the fields and the longest file name of the common Linux file systems.
constexpr std::size_t kLongestValue = 512;

}  // namespace

// One line of fields, then the original's name as it is (a name may hold spaces).
int WriteCopyMark(int fd, const CopyMark& mark) {
  std::ostringstream value;
  value << kFormat << ' ' << (mark.kind == CopyKind::recovery ? "recovery" : "temporary") << ' '
        << static_cast<unsigned long long>(mark.device) << ' ' << static_cast<unsigned long long>(mark.inode) << ' '
        << mark.size << '\n'
        << mark.originalName;
  const std::string text = value.str();
  return ::fsetxattr(fd, kAttribute, text.data(), text.size(), 0) == 0 ? 0 : errno;
}

std::optional<CopyMark> ReadCopyMark(int fd) {
  char buffer[kLongestValue];
  const ssize_t length = ::fgetxattr(fd, kAttribute, buffer, sizeof buffer);
  if (length <= 0) return std::nullopt;
  const std::string text(buffer, static_cast<std::size_t>(length));
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(0, lineEnd));
  std::string format, kind;
  unsigned long long device = 0, inode = 0;
  CopyMark mark;
  if (!(fields >> format >> kind >> device >> inode >> mark.size) || format != kFormat) return std::nullopt;
  if (kind != "temporary" && kind != "recovery") return std::nullopt;
  mark.kind = kind == "recovery" ? CopyKind::recovery : CopyKind::temporary;
  mark.device = static_cast<dev_t>(device);
  mark.inode = static_cast<ino_t>(inode);
  mark.originalName = text.substr(lineEnd + 1);
  if (mark.originalName.empty() || mark.originalName.find('/') != std::string::npos) return std::nullopt;
  return mark;
}

}  // namespace virelo
