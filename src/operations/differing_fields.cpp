// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/differing_fields.h"

#include <utility>

#include "model/field_columns.h"
#include "model/list_columns.h"
#include "operations/editor_page_fill.h"
#include "operations/field_ticks.h"
#include "operations/list_rows.h"

namespace virelo {

namespace {

// Reads the field's cell from the row's record in the chosen list by its column; the row index is
// not checked here, so callers pass only rows that IsValidRow accepts.
std::string Cell(const Workspace& ws, ListKind list, int row, TagField field) {
  const auto index = static_cast<std::size_t>(row);
  const int column = kColumnOfField[field];
  return list == ListKind::v1 ? CellText(*ws.id3v1Rows[index], column) : CellText(*ws.id3v2Rows[index], column);
}

// True when the field's cell is not the same in every valid row of `rows`.
bool Differs(const Workspace& ws, ListKind list, const std::vector<int>& rows, TagField field) {
  // `seen` marks that a first valid row has given the value the others are compared to. Rows
  // outside the list are skipped, so zero or one valid row never differs. Example: cells "A", "A",
  // "B" return true at the third row.
  bool seen = false;
  std::string first;
  for (const int row : rows) {
    if (!IsValidRow(ws, list, row)) continue;
    std::string text = Cell(ws, list, row, field);
    if (!seen) {
      first = std::move(text);
      seen = true;
    } else if (text != first) {
      return true;
    }
  }
  return false;
}

}  // namespace

void FillEditorPageFromSelection(EditorValues& editor, Tab tab, const Workspace& ws, int row,
                                 const std::vector<int>& selectedRows) {
  FillEditorPage(editor, tab, ws, row);
  EditorPage* page = EditorPageOfTab(editor, tab);
  // The Lyrics tab has no page. With one selected row or none, FillEditorPage has already set
  // every `differs` to false.
  if (page == nullptr || selectedRows.size() < 2) return;
  const ListKind list = tab == Tab::id3v1 ? ListKind::v1 : ListKind::v2;
  for (const TagField field : kAllTagFields) {
    if (!Differs(ws, list, selectedRows, field)) continue;
    (*page)[field].text.clear();
    (*page)[field].differs = true;
  }
}

void TakeFieldText(EditorField& field, const std::string& text, bool typed) {
  // An untouched differing field keeps its empty text and its mark, so no write reaches it and
  // each file keeps its own value.
  if (field.differs && !typed) return;
  field.differs = false;
  field.text = text;
}

}  // namespace virelo
