// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/descriptor_budget.h"

#include <sys/resource.h>

#include <algorithm>

namespace virelo {

std::size_t DescriptorBudget(std::size_t divisor, std::size_t most) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return most;
  // With divisor 16, a limit of 1024 gives 64 and a limit of 8 gives 0, which is raised to 1.
  return std::clamp<std::size_t>(limit.rlim_cur / divisor, 1, most);
}

}  // namespace virelo
