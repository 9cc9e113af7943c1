// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/file_outcome.h"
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
    locations.resize(n);
    id3v1Records.resize(n);
    id3v2Records.resize(n);
    mpegHeaders.resize(n);
    outcomes.resize(n);
  }
  // Lets the five record arrays hold n elements without moving.
  void ReserveRecords(std::size_t n) {
    locations.reserve(n);
    id3v1Records.reserve(n);
    id3v2Records.reserve(n);
    mpegHeaders.reserve(n);
    outcomes.reserve(n);
  }

  std::vector<FileLocation> locations;
  std::vector<ID3v1Record> id3v1Records;
  std::vector<ID3v2Record> id3v2Records;
  std::vector<MpegHeaderTexts> mpegHeaders;
  std::vector<FileOutcome> outcomes;
  std::vector<ID3v1Record*> id3v1Rows;
  std::vector<ID3v2Record*> id3v2Rows;
  // The row of file i in each list (-1 when the list does not show it), so that a batch
  // finds a file's other row without searching; see row_index.h.
  std::vector<int> id3v1RowOfFile;
  std::vector<int> id3v2RowOfFile;
  std::string currentFolder;  // without a trailing "/"
  bool includeSubfolders = false;
  int filesFound = 0;
  int fileCount = 0;
};

}  // namespace virelo
