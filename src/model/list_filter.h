// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/list_columns.h"

namespace virelo {

// One condition of a list filter; a row must meet every condition of the filter.
struct FilterTerm {
  enum class Kind {
    word,     // the folded text occurs in a column's text (any column when column is -1)
    missing,  // the column's field is empty, or the row's file has no such tag
    statusOk,     // the Status column says "OK"
    statusError,  // the Status column says "ERROR"
  };
  Kind kind = Kind::word;
  int column = -1;
  std::string folded;  // kind word: the text to find, folded as SearchFolded folds
  bool exclude = false;  // "-": the row must not meet the condition
  bool operator==(const FilterTerm&) const = default;
};

// The filter a user typed above a list, read into conditions. The text is split at spaces
// into words; a word in double quotes may hold spaces. A word is
//   word            found in the text of any column,
//   column:word     found in the text of that column (the column names of the list's
//                   header, without regard to letter case: artist:abc, title:"two words"),
//   missing:column  the column's field is empty (or the file has no tag of the list),
//   status:ok       the Status says the file is fine (status:error: it says an error),
// and a "-" before any of them turns it into an exclusion. Letter case and accents do not
// count. A word begins a column only when its part before ":" starts with a letter, so a
// time like "3:45" is a plain word. A column name that is not there, an unclosed quote, or
// a status other than ok and error makes the filter malformed: it then has an error
// message and no conditions. A word still being typed ("artist:" or "-" alone) adds no
// condition yet.
struct ListFilter {
  std::vector<FilterTerm> terms;
  std::string error;  // empty when the text was read

  bool malformed() const { return !error.empty(); }
  // Whether the filter narrows the list at all.
  bool active() const { return !terms.empty(); }
};

ListFilter ParseListFilter(std::string_view text, ListKind list);

}  // namespace virelo
