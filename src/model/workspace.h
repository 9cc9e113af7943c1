// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/error_status.h"
#include "model/records.h"

namespace virelo {

// The loaded folder: five parallel record arrays (element i of each belongs to the i-th
// file found) and the row orders of the two lists. A load replaces all of it; operations
// change single records in place. The view arrays point into the record arrays, so the
// record arrays are never resized outside a load, and a workspace is never copied (a copy's
// views would point into the original). Moving keeps the arrays' storage, so it is allowed.
struct Workspace {
  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  Workspace(Workspace&&) = default;
  Workspace& operator=(Workspace&&) = default;
  ~Workspace() = default;

  // Gives the five record arrays n elements each; new elements are empty records.
  void ResizeRecords(std::size_t n) {
    arFilePathData.resize(n);
    arID3v11.resize(n);
    arID3v2x.resize(n);
    arMpgHeader.resize(n);
    arErrorStatus.resize(n);
  }
  // Lets the five record arrays hold n elements without moving.
  void ReserveRecords(std::size_t n) {
    arFilePathData.reserve(n);
    arID3v11.reserve(n);
    arID3v2x.reserve(n);
    arMpgHeader.reserve(n);
    arErrorStatus.reserve(n);
  }

  std::vector<structFilePathData> arFilePathData;
  std::vector<structID3v11> arID3v11;
  std::vector<structID3v2x> arID3v2x;
  std::vector<structszMpgHeader> arMpgHeader;
  std::vector<CErrorStatus> arErrorStatus;
  std::vector<structID3v11*> arID3v11View;
  std::vector<structID3v2x*> arID3v2xView;
  // The row of file i in each list (-1 when the list does not show it), so that a batch
  // finds a file's other row without searching; see row_index.h.
  std::vector<int> arID3v11RowOfFile;
  std::vector<int> arID3v2xRowOfFile;
  std::string strCurrentFolder;  // without a trailing "/"
  int bRecurseSubdirs = 0;
  int nFilesFound = 0;
  int nFileCount = 0;
};

}  // namespace virelo
