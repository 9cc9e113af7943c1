// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/trash.h"

#include "platform/freedesktop_trash.h"

namespace virelo {

// The default move, handed to the platform layer's freedesktop.org trash.
bool Trash::moveToTrash(const std::string& path, TrashFailure& failure) { return MoveToTrash(path, failure); }

}  // namespace virelo
