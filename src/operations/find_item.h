// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo {

// How a row's file name must match the text a list searches for.
enum class FindMatch {
  exact,          // the text is the file name or the full path (letter case counts)
  prefix,         // the file name begins with the text (letter case does not count)
  exactOrPrefix,  // exact first; prefix when no row matches exactly
};

// The list's find-item search, as its type-ahead and its re-finding of a file use it. An
// exact search compares rows `start` to the last, then 0 to start-1; a prefix search
// compares rows `start` to the last and, when none matched and start is above 0, rows 0
// to start-1. The first matching row is the answer; -1 when no row matches. A start
// outside the list counts as 0.
int FindItem(const Workspace& ws, ListKind list, int start, const std::string& text, FindMatch match);
// The same search over the rows a filter shows (`rows`, rows of the list): `start` and the
// answer are positions in `rows`.
int FindItemAmong(const Workspace& ws, ListKind list, const std::vector<int>& rows, int start, const std::string& text,
                  FindMatch match);

}  // namespace virelo
