// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/file_outcome.h"
#include "model/list_columns.h"
#include "model/records.h"
#include "model/workspace.h"
#include "platform/file.h"

namespace virelo {

// The rows of the two file lists as the operations see them: row i of a list is the
// record its view array points to at index i.

int RowCount(const Workspace& ws, ListKind list);
bool IsValidRow(const Workspace& ws, ListKind list, int row);
// The location and outcome of the file shown in a row (shared by both lists).
FileLocation& RowLocation(const Workspace& ws, ListKind list, int row);
FileOutcome& RowOutcome(const Workspace& ws, ListKind list, int row);
// The row's full path (its FilePath cell).
const std::string& RowPath(const Workspace& ws, ListKind list, int row);

// The row of the file with this full path, or -1: rows whose file name (or full path) is
// exactly the name part of `path` are candidates, in row order, and the first one whose
// full path equals `path` (letter case counts) is the answer. After 100000 candidates
// without a match the answer is -1. This is the search a user starts; a batch finds a
// file's other row through the row index instead (RowOfSameFile, model/row_index.h).
int FindRowByPath(const Workspace& ws, ListKind list, const std::string& path);

// Reads the row's file again into its tag record: the ID3v1.1 list takes the seven texts
// and the no-tag flag of the ID3v1.1 tag; the ID3v2.x list the seven texts and the three
// flags of the ID3v2 tag (lyrics and picture from the ID3v2 tag alone). Both replace only
// the file size and header position of the MPEG texts. The outcome is untouched.
// Failures raise (FileError or the tag library's error); the caller records them.
void RefreshRow(Workspace& ws, ListKind list, int row);
// The same for both rows of one file: `row` of `list`, then `otherRow` of the other list
// (none when -1), from one open of the file and one analysis of its MPEG header. `open` is
// the file when the caller has it open already (for reading at least); without it the
// file is opened by the row's path.
void RefreshFileRows(Workspace& ws, ListKind list, int row, int otherRow, const File* open = nullptr);

// Stores a new full path, and the file name after its last "/", in the row's path record;
// both lists show it, as they share the record.
void UpdateRowFile(Workspace& ws, ListKind list, int row, const std::string& newPath);

}  // namespace virelo
