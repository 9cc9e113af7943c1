// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "model/list_columns.h"
#include "model/records.h"

namespace virelo {

// Orders a list's rows by one column, ascending or descending, by the column's rule: text
// without regard to letter case; numbers as atoi/atol read them (FileSize without its
// commas); Artist, then Album, then Title; Album, then Track; FilePath by folder, then
// name; the tag, lyrics and picture flags as numbers. Only the view is permuted.
void SortRows(std::vector<ID3v1Record*>& view, int column, bool ascending);
void SortRows(std::vector<ID3v2Record*>& view, int column, bool ascending);
// The same, calling `between` after every few thousand rows of work, so that the caller
// can handle events while a big list is sorted; the view is changed only at the end.
void SortRows(std::vector<ID3v1Record*>& view, int column, bool ascending, const std::function<void()>& between);

// The comparison behind SortRows (negative, zero, positive), ascending.
int CompareRows(const ID3v1Record& a, const ID3v1Record& b, int column);
int CompareRows(const ID3v2Record& a, const ID3v2Record& b, int column);

// The number at the start of a text as the C library's atol reads it (leading white
// space, an optional sign, digits; 0 when there are none), saturated instead of overflowing.
long LeadingNumber(const std::string& text);

}  // namespace virelo
