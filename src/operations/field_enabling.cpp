// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/field_enabling.h"

#include <optional>

#include "formats/placeholder_table.h"

namespace virelo {

namespace {

// The main window's table holds the codes 0 to 6 only, so "<Genre>" (7) counts as 0.
const PlaceholderTable& FieldCodes() {
  // The table is built once on first use and shared by every lookup.
  static const PlaceholderTable codes = MakePlaceholderTable(7);
  return codes;
}

std::optional<TagField> FieldOfPlaceholder(std::string_view placeholder) {
  // "<Ignore>", the 0 that "<Genre>" maps to, and any unknown code fall to the default, so no
  // field is named and the page is left alone.
  switch (LookUpPlaceholderCode(FieldCodes(), placeholder)) {
    case kArtistCode: return kFieldArtist;
    case kTitleCode: return kFieldTitle;
    case kAlbumCode: return kFieldAlbum;
    case kYearCode: return kFieldYear;
    case kCommentCode: return kFieldComment;
    case kTrackCode: return kFieldTrack;
    default: return std::nullopt;
  }
}

// Tab 0 gives the ID3v1.1 page and tab 1 the ID3v2.x page; any other tab gives no page.
EditorPage* PageOfTab(EditorValues& editor, Tab tab) {
  if (tab == Tab::id3v1) return &editor.id3v1;
  if (tab == Tab::id3v2) return &editor.id3v2;
  return nullptr;
}

void SetTagField(EditorValues& editor, Tab tab, std::string_view placeholder, bool on) {
  EditorPage* page = PageOfTab(editor, tab);
  const std::optional<TagField> field = FieldOfPlaceholder(placeholder);
  // Without a page or a field nothing changes; otherwise enabled and checked are set together.
  if (page == nullptr || !field) return;
  (*page)[*field].enabled = on;
  (*page)[*field].checked = on;
}

void SetFormatFields(EditorValues& editor, Tab tab, const CParsedFormat& format, bool on) {
  // Empty entries of the placeholder list are passed over.
  for (const std::string& placeholder : format.m_listPlaceholders) {
    if (!placeholder.empty()) SetTagField(editor, tab, placeholder, on);
  }
}

}  // namespace

void DisableTagField(EditorValues& editor, Tab tab, std::string_view placeholder) {
  SetTagField(editor, tab, placeholder, false);
}

void EnableTagField(EditorValues& editor, Tab tab, std::string_view placeholder) {
  SetTagField(editor, tab, placeholder, true);
}

void DisableFilenameFormatFields(EditorValues& editor, Tab tab, const CParsedFormat& format) {
  SetFormatFields(editor, tab, format, false);
}

void EnableFilenameFormatFields(EditorValues& editor, Tab tab, const CParsedFormat& format) {
  SetFormatFields(editor, tab, format, true);
}

void DisableDirFormatFields(EditorValues& editor, Tab tab, const CParsedDirFormat& format) {
  // Each level is handled as a filename format, so a field named at any level of the directory
  // format is disabled.
  for (const CParsedFormat& level : format.m_listLevels) SetFormatFields(editor, tab, level, false);
}

void EnableDirFormatFields(EditorValues& editor, Tab tab, const CParsedDirFormat& format) {
  for (const CParsedFormat& level : format.m_listLevels) SetFormatFields(editor, tab, level, true);
}

}  // namespace virelo
