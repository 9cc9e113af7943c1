// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "model/list_columns.h"

namespace virelo {

// What an operation changed in the two lists, so that a view repaints those rows and keeps
// its selection instead of resetting. Progress and messages go through the Reporter; this
// interface carries only row changes. Every method has a quiet default.
class ListChanges {
 public:
  virtual ~ListChanges() = default;
  // The texts or the Status of one row changed (the row keeps its place).
  virtual void rowChanged(ListKind list, int row) { (void)list; (void)row; }
  // These rows are gone; `rows` is ascending and numbered as before the removal.
  virtual void rowsRemoved(ListKind list, const std::vector<int>& rows) { (void)list; (void)rows; }
  // The whole list was replaced (a load); nothing of the old rows holds any more.
  virtual void listRebuilt(ListKind list) { (void)list; }
};

// The observer of a caller that does not listen.
inline ListChanges& QuietListChanges() {
  static ListChanges quiet;
  return quiet;
}

}  // namespace virelo
