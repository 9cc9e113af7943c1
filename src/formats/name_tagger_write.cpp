// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "codecs/id3v2.h"
#include "formats/format_messages.h"
#include "formats/name_tagger.h"
#include "formats/name_text.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The track a cut value gives: the decimal digits it starts with after white space, as
// cut ("07" gives "07", "12abc" "12"); "" when it starts with no digit or the number is 0.
std::string TrackDigits(std::string_view value) {
  std::size_t start = 0;
  while (start < value.size() && IsWhiteSpace(value[start])) ++start;
  std::size_t end = start;
  while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
  const std::string digits(value.substr(start, end - start));
  return digits.find_first_not_of('0') == std::string::npos ? std::string() : digits;
}

// An empty value says nothing about its field, so the field keeps what it holds.
void WriteValue(TagField field, const std::string& value, TagFieldSink& sink) {
  if (field != kFieldTrack) {
    if (!value.empty()) sink.SetText(field, value);
    return;
  }
  if (const std::string digits = TrackDigits(value); !digits.empty()) sink.SetTrack(digits);
}

}  // namespace

void NameTagger::WriteValues(const ParsedFormat& format, TagFieldSink& sink) {
  const auto& placeholders = format.placeholders;
  for (std::size_t i = 0; i < cutValues.size() && i < placeholders.size(); ++i) {
    if (placeholders[i].empty()) continue;
    const int code = LookUpPlaceholderCode(placeholderTable, placeholders[i]);
    if (code == kIgnoreCode) continue;
    if (const std::optional<TagField> field = TagFieldOfCode(code)) {
      WriteValue(*field, cutValues[i], sink);
    } else {
      reporter_.message(std::string(kCustomTaggingErrorMessage));
    }
  }
}

void NameTagger::TagFrom(NameSource source, TagFieldSink& sink) {
  if (source == NameSource::filename) {
    WriteValues(fileFormat, sink);
    return;
  }
  const auto& levels = dirFormat.levels;
  for (std::size_t i = 0; i < levels.size() && i < folderNames.size(); ++i) {
    cutValues = SplitNameByFormat(folderNames[i], levels[i]);
    WriteValues(levels[i], sink);
  }
}

void NameTagger::TagID3v1(NameSource source, ID3v1Tag& tag) {
  ID3v1FieldSink sink(tag);
  TagFrom(source, sink);
}

// All values go into one tag edit, saved once.
void NameTagger::TagID3v2(NameSource source, File& file) {
  // Through the open file when there is one: its change of mode is then known as its own.
  if (file.isOpen()) {
    MakeWritable(file);
  } else {
    MakeWritable(file.path());
  }
  ID3v2TagEdit edit(file);
  ID3v2FieldSink sink(edit);
  TagFrom(source, sink);
  edit.Update();
}

void NameTagger::TagID3v1(NameSource source, const std::string& path) {
  if (!HasMp3Extension(path)) return;
  ID3v1TagEdit edit(path);
  TagID3v1(source, edit.tag());
  edit.Update();
}

void NameTagger::TagID3v2(NameSource source, const std::string& path) {
  if (!HasMp3Extension(path)) return;
  File file = File::openForEdit(path);
  TagID3v2(source, file);
}

}  // namespace virelo
