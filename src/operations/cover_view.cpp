// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/cover_view.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "operations/list_rows.h"
#include "operations/picture_file.h"

namespace virelo {

namespace {

// The cover of a row's file; none for a file that cannot be read either (its row says why).
std::optional<ID3v2Picture> RowCover(const Workspace& ws, int row) {
  // Any std::exception from the read gives no cover, so an unreadable file compares the same as a
  // file without one.
  try {
    return ReadID3v2Cover(RowPath(ws, ListKind::v2, row));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool SameCover(const std::optional<ID3v2Picture>& a, const std::optional<ID3v2Picture>& b) {
  // Two absent covers are equal, and one absent with one present differ. Otherwise only the bytes
  // are compared, so MIME type and picture type are ignored.
  if (!a || !b) return !a && !b;
  return a->bytes == b->bytes;
}

std::string SharingSentence(const Workspace& ws, const std::vector<int>& rows, const std::optional<ID3v2Picture>& first) {
  const std::string count = std::to_string(rows.size());
  // Above kMostCoversCompared it returns before reading any file: 201 selected rows give "more
  // than 200".
  if (static_cast<int>(rows.size()) > kMostCoversCompared) {
    return "The pictures of more than " + std::to_string(kMostCoversCompared) + " selected files are not compared.";
  }
  // The loop starts at 1 because rows[0] holds the cover `first`. Files are read one by one until
  // the first difference.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (!SameCover(RowCover(ws, rows[i]), first)) return "The " + count + " selected files do not share one picture.";
  }
  if (!first) return "None of the " + count + " selected files has a picture.";
  return "All " + count + " selected files have the same picture.";
}

std::string FormatName(const ID3v2Picture& picture) {
  switch (PictureFormatOf(picture.bytes)) {
    case PictureFormat::jpeg: return "JPEG";
    case PictureFormat::png: return "PNG";
    case PictureFormat::unknown: break;
  }
  // With no '/' in the type, find gives npos, and npos + 1 wraps to 0, so the whole type is kept.
  // For example, "image/gif" gives "GIF", and an empty type gives "Unknown format".
  std::string name = picture.mimeType.substr(picture.mimeType.find('/') + 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name.empty() ? std::string("Unknown format") : name;
}

}  // namespace

CoverView ViewCovers(const Workspace& ws, int currentRow, const std::vector<int>& selectedRows) {
  CoverView view;
  if (IsValidRow(ws, ListKind::v2, currentRow)) {
    try {
      view.cover = ReadID3v2Cover(RowPath(ws, ListKind::v2, currentRow));
    } catch (const std::exception& e) {
      view.failure = e.what();
    }
  }
  std::vector<int> rows;
  for (int row : selectedRows) {
    if (IsValidRow(ws, ListKind::v2, row)) rows.push_back(row);
  }
  // With zero or one valid selected row, sharing stays empty.
  if (rows.size() < 2) return view;
  // Compared with the first selected file's cover; the first difference ends the reading.
  const auto current = std::find(rows.begin(), rows.end(), currentRow);
  // Moving the current row to the front lets its cover, already read above, serve as `first`
  // without reading that file again.
  if (current != rows.end()) std::iter_swap(rows.begin(), current);
  const std::optional<ID3v2Picture> first = current != rows.end() ? view.cover : RowCover(ws, rows.front());
  view.sharing = SharingSentence(ws, rows, first);
  return view;
}

std::string GroupedNumber(std::size_t number) {
  std::string digits = std::to_string(number);
  // Commas are inserted from the right every three digits. For "1234567" (size 7), at = 4 gives
  // "1234,567", then at = 1 gives "1,234,567". Because at must stay above 0, there is never a
  // leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string PictureCaption(const ID3v2Picture& picture, int width, int height) {
  std::string caption = FormatName(picture);
  // The pixel size is shown only when both sides are positive. The singular "byte" is used only
  // for exactly 1.
  if (width > 0 && height > 0) caption += ", " + std::to_string(width) + " \u00D7 " + std::to_string(height);
  caption += ", " + GroupedNumber(picture.bytes.size()) + (picture.bytes.size() == 1 ? " byte" : " bytes");
  if (picture.type != kFrontCoverType) caption += "; not marked as the front cover";
  return caption;
}

}  // namespace virelo
