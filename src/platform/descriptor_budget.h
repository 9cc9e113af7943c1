// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace virelo {

// How many descriptors a part of Virelo may keep open at once: a `divisor`th of the
// process's limit of open files, at least 1 and at most `most` (also when the limit is
// unknown or unlimited), so that the parts that keep files open leave room for each other
// and for the files a batch opens.
std::size_t DescriptorBudget(std::size_t divisor, std::size_t most);

}  // namespace virelo
