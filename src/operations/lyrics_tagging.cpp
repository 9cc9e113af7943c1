// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/lyrics_tagging.h"

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

std::string WithoutTrailingWhiteSpace(const std::string& text) {
  // npos means the text is empty or all white space, so the result is empty; leading white space
  // is kept.
  const auto end = text.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string WithCrLfLineEnds(const std::string& text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      lines += c;
      continue;
    }
    lines += "\r\n";
    // A CR directly followed by LF gives one CR LF, not two: "a\rb\r\nc\n" becomes
    // "a\r\nb\r\nc\r\n".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return lines;
}

std::string RowLyrics(const Workspace& ws, int row) {
  if (!IsValidRow(ws, ListKind::v2, row)) return {};
  // The lyrics come from the file on disk, found by the row's path, not from the row's record.
  return ReadID3v2Lyrics(RowPath(ws, ListKind::v2, row));
}

void WriteLyricsFile(OperationContext& ctx, BatchFile& file, const std::string& text) {
  // The times are read and the file made writable before the tag is touched, so the time restored
  // afterwards is the one from before this write.
  const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
  ID3v2TagEdit tag(file.ForEdit());
  const std::string lyrics = WithCrLfLineEnds(WithoutTrailingWhiteSpace(text));
  // Trimming comes first, so a page of only white space removes the lyrics instead of writing an
  // empty frame.
  if (lyrics.empty()) {
    tag.RemoveID3v2Lyrics();
  } else {
    tag.SetID3v2Field(ID3v2Field::Lyrics, lyrics);
  }
  tag.Update();
  RestoreTimesIfKept(ctx, file, times);
}

BatchOutcome TagLyrics(OperationContext& ctx) {
  // The page's text is taken once: every file gets the same lyrics.
  const std::string text = ctx.editor.lyrics;
  return RunBatch(ctx, kStatusTaggedLyrics, [&](const BatchItem& item) { WriteLyricsFile(ctx, *item.file, text); });
}

}  // namespace virelo
