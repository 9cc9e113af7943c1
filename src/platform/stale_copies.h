// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

#include "platform/copy_recovery.h"

namespace virelo {

// A temporary copy that has not changed for this long is taken for one that a killed run
// left behind, once its lock also shows that nobody holds it open for writing.
constexpr std::time_t kStaleCopyAgeSeconds = 15 * 60;

// Tidies `folder` (a path ending in "/", or empty for the working folder) before the
// first write into it: finishes the in-place rewrites a killed run left half-done
// (RecoverInterruptedRewrites, whose outcome is returned), then removes the temporary
// copies (".<name>.virelo-XXXXXX") that a killed run left behind: only those that carry
// Virelo's CopyMark (a user's file of such a name stays), whose original still exists,
// that are older than kStaleCopyAgeSeconds and that no running process holds locked.
// Only the first call for a folder does this; later calls for the same folder do nothing
// and return an empty outcome, so a write costs no folder scan beyond the first one.
// Failures are ignored: a copy that cannot be removed simply stays.
CopyRecovery TidyFolderOnce(const std::string& folder);

}  // namespace virelo
