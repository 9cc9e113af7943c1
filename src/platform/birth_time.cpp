// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/birth_time.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace virelo {

std::optional<timespec> BirthTime(const std::string& path) {
  struct statx status{};
  // statx can succeed yet leave STATX_BTIME out of stx_mask when the file system keeps no creation
  // time, so both cases give none instead of a zero time.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &status) != 0 || (status.stx_mask & STATX_BTIME) == 0) {
    return std::nullopt;
  }
  return timespec{static_cast<time_t>(status.stx_btime.tv_sec), static_cast<long>(status.stx_btime.tv_nsec)};
}

bool EarlierThan(const timespec& a, const timespec& b) {
  // Seconds decide first, and nanoseconds only break a tie.
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace virelo
