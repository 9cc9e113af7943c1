// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/lyrics_tagging.h"

#include "codecs/id3v2.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

std::string WithoutTrailingWhiteSpace(const std::string& text) {
  const auto end = text.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void WriteLyricsFile(OperationContext& ctx, const std::string& path, const std::string& text) {
  const FileTimes times = ReadTimes(path);
  MakeWritable(path);
  ID3v2TagEdit tag(path);
  const std::string lyrics = WithoutTrailingWhiteSpace(text);
  if (lyrics.empty()) {
    tag.RemoveID3v2Lyrics();
  } else {
    tag.SetID3v2Field(ID3v2Field::Lyrics, lyrics);
  }
  tag.Update();
  RestoreTimesIfKept(ctx, path, times);
}

BatchOutcome TagLyrics(OperationContext& ctx) {
  // The page's text is taken once: every file gets the same lyrics.
  const std::string text = ctx.editor.lyrics;
  return RunBatch(ctx, kStatusTaggedLyrics, [&](const BatchItem& item) { WriteLyricsFile(ctx, item.path, text); });
}

}  // namespace virelo
