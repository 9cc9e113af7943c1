#pragma once

#include <ctime>
#include <string>

namespace virelo {

// A temporary copy that has not changed for this long is taken for one that a killed run
// left behind, once its lock also shows that nobody holds it open for writing.
constexpr std::time_t kStaleCopyAgeSeconds = 15 * 60;

// Removes from `folder` (a path ending in "/", or empty for the working folder) the
// temporary copies (".<name>.virelo-XXXXXX") that a killed run left behind: only those
// whose file <name> still exists, that are older than kStaleCopyAgeSeconds and that no
// running process holds locked. Only the first call for a folder scans it; later calls for
// the same folder do nothing, so a write costs no folder scan beyond the first one.
// Failures are ignored: a copy that cannot be removed simply stays.
void RemoveStaleCopiesOnce(const std::string& folder);

}  // namespace virelo
