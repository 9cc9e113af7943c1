// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/editor_page_fill.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "codecs/genres.h"
#include "model/field_columns.h"
#include "model/genre_box.h"
#include "model/list_columns.h"
#include "operations/field_ticks.h"
#include "operations/list_rows.h"

namespace virelo {

namespace {

// Built once on first use and shared; the indices FindGenreByPrefix returns are positions in this
// sorted list.
const std::vector<std::string>& GenreNames() {
  static const std::vector<std::string> names = SortedGenreNames();
  return names;
}

std::string CellOfRow(const Workspace& ws, Tab tab, int row, int column) {
  const ListKind list = tab == Tab::id3v1 ? ListKind::v1 : ListKind::v2;
  // A row outside the list gives empty text, so every field of the page comes out empty.
  if (!IsValidRow(ws, list, row)) return {};
  const auto index = static_cast<std::size_t>(row);
  return list == ListKind::v1 ? CellText(*ws.id3v1Rows[index], column) : CellText(*ws.id3v2Rows[index], column);
}

// The ID3v1.1 page's genre: the list's name for a known genre, "Other" for any other text.
void TakeId3v1Genre(EditorValues& editor) {
  const std::string text = editor.id3v1[kFieldGenre].text;
  const int index = FindGenreByPrefix(GenreNames(), text);
  // The stored number comes from the cell's text, while the shown text is the list's own name at
  // the found index. When nothing matches, the page shows the list's entry for "Other".
  editor.id3v1Genre = index >= 0 ? GenreFromName(text) : kOtherGenre;
  const int shown = index >= 0 ? index : FindGenreByPrefix(GenreNames(), GenreName(kOtherGenre));
  editor.id3v1[kFieldGenre].text = GenreNames()[static_cast<std::size_t>(shown)];
}

}  // namespace

void FillEditorPage(EditorValues& editor, Tab tab, const Workspace& ws, int row) {
  EditorPage* page = EditorPageOfTab(editor, tab);
  if (page == nullptr) return;
  for (TagField field : kAllTagFields) {
    (*page)[field].text = CellOfRow(ws, tab, row, kColumnOfField[field]);
    (*page)[field].differs = false;
  }
  if (tab != Tab::id3v1) return;
  // atoi gives 0 for empty or unreadable text and stops at the first non-digit. Example: "7/12"
  // becomes 7 and is shown back as "7".
  editor.id3v1Track = std::atoi(editor.id3v1[kFieldTrack].text.c_str());
  editor.id3v1[kFieldTrack].text = std::to_string(editor.id3v1Track);
  TakeId3v1Genre(editor);
}

void EmptyEditorPage(EditorValues& editor, Tab tab) {
  EditorPage* page = EditorPageOfTab(editor, tab);
  if (page == nullptr) return;
  // Emptied on purpose, each field is one value for every selected file.
  for (EditorField& field : page->fields) field.differs = false;
  // Track is left out here because its empty value differs by tab; it is set below.
  for (TagField field : {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldComment, kFieldYear}) (*page)[field].text.clear();
  (*page)[kFieldGenre].text = GenreName(kOtherGenre);
  if (tab == Tab::id3v1) {
    editor.id3v1Track = 0;
    editor.id3v1[kFieldTrack].text = std::to_string(editor.id3v1Track);
    editor.id3v1Genre = kOtherGenre;
  } else {
    editor.id3v2[kFieldTrack].text.clear();
  }
}

}  // namespace virelo
