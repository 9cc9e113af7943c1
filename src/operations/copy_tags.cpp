// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/tag_fields.h"
#include "operations/copy_tags.h"

#include <vector>
#include <optional>

#include "codecs/code_page.h"
#include "codecs/genres.h"
#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "formats/id3v1_text_field.h"
#include "model/list_columns.h"
#include "model/sort_rows.h"
#include "operations/batch_frame.h"
#include "operations/file_rows.h"
#include "operations/status_words.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The list column that shows each field (Title 1 … Comment 5, Track 6, Genre 7).
int ColumnOf(TagField field) {
  switch (field) {
    case kFieldTitle: return 1;
    case kFieldArtist: return 2;
    case kFieldAlbum: return 3;
    case kFieldYear: return 4;
    case kFieldComment: return 5;
    case kFieldTrack: return 6;
    case kFieldGenre: return 7;
  }
  return 0;
}

constexpr TagField kCopyOrder[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear,
                                   kFieldComment, kFieldGenre, kFieldTrack};

// True when the ID3v1.1 text is only what the ID3v1.1 tag could keep of the ID3v2 text
// (characters ISO-8859-1 lacks as "?", cut to the field's width; the track as its leading
// number) without being that text: copied, it would only take from the ID3v2 tag what the
// ID3v1.1 tag cannot hold. The genre, a number picked from a list, is no such rendering.
bool IsID3v1RenderingOf(TagField field, const std::string& v1Text, const std::string& v2Text) {
  if (v2Text.empty() || v1Text == v2Text) return false;
  switch (field) {
    case kFieldTitle:
    case kFieldArtist:
    case kFieldAlbum: return v1Text == ID3v1Rendering(v2Text, kID3v1TextWidth);
    case kFieldYear: return v1Text == ID3v1Rendering(v2Text, kID3v1YearWidth);
    case kFieldComment:
      return v1Text == ID3v1Rendering(v2Text, kID3v11CommentWidth) ||
             v1Text == ID3v1Rendering(v2Text, kID3v10CommentWidth);
    case kFieldTrack: return LeadingNumber(v1Text) == TrackNumberOf(v2Text);
    case kFieldGenre: return false;
  }
  return false;
}

// The note of a file whose ID3v2 fields were kept: "Title kept, the ID3v1.1 text is its
// ID3v1.1 rendering", "Title, Artist kept, the ID3v1.1 texts are their ID3v1.1 renderings".
std::string KeptFieldsNote(const std::vector<std::string>& kept) {
  if (kept.empty()) return {};
  std::string names = kept.front();
  for (std::size_t i = 1; i < kept.size(); ++i) names += ", " + kept[i];
  return kept.size() == 1 ? names + " kept, the ID3v1.1 text is its ID3v1.1 rendering"
                          : names + " kept, the ID3v1.1 texts are their ID3v1.1 renderings";
}

// Returns the names of the fields kept because their ID3v1.1 text is only a rendering of
// the ID3v2 text.
std::vector<std::string> CopyIntoID3v2(BatchFile& file, const ID3v1Record& source, const ID3v2Record& target,
                                       const FieldSwitches& fields) {
  std::vector<std::string> kept;
  ID3v2TagEdit tag(file.ForEdit());
  for (const TagField field : kCopyOrder) {
    if (!fields[field]) continue;
    // A frame that could not be decoded is never replaced by a text read elsewhere.
    if (tag.HasUndecodedFrame(ID3v2FieldOf(field))) continue;
    const int column = ColumnOf(field);
    const std::string text = CellText(source, column);
    if (IsID3v1RenderingOf(field, text, CellText(target, column))) {
      kept.push_back(ColumnNames(ListKind::v1)[static_cast<std::size_t>(column)]);
    } else if (field == kFieldComment && text.empty()) {
      tag.RemoveID3v2Comments(true);
    } else {
      tag.SetID3v2Field(ID3v2FieldOf(field), text);
    }
  }
  tag.Update();
  return kept;
}

// Returns the names of the text fields written with "?" for characters the ID3v1 code page
// cannot hold.
std::vector<std::string> CopyIntoID3v1(BatchFile& file, const ID3v2Record& source, const FieldSwitches& fields) {
  std::vector<std::string> rendered;
  if (!HasMp3Extension(file.path())) return rendered;  // left alone, as the ID3v1.1 edit leaves it
  ID3v1TagEdit edit(file.ForEdit());
  ID3v1Tag& v1 = edit.tag();
  v1.AddEmpty();
  // Read only when a text is empty: a frame that could not be decoded shows an empty text
  // but holds the field, which must not empty the ID3v1 field.
  std::optional<ID3v2TagEdit> v2;
  for (const TagField field : kCopyOrder) {
    if (!fields[field]) continue;
    const std::string text = CellText(source, ColumnOf(field));
    if (text.empty()) {
      if (!v2) v2.emplace(file.ForEdit());
      if (v2->HasUndecodedFrame(ID3v2FieldOf(field))) continue;
    }
    if (SetID3v1Text(v1, field, text)) {
      if (!ID3v1UnheldCharacters(text).empty())
        rendered.push_back(ColumnNames(ListKind::v1)[static_cast<std::size_t>(ColumnOf(field))]);
      continue;
    }
    if (field == kFieldTrack) v1.SetTrack(TrackNumberOf(text));
    if (field == kFieldGenre) v1.SetGenre(GenreFromName(text));
  }
  edit.Update();
  return rendered;
}

}  // namespace

std::string RenderedFieldsNote(const std::vector<std::string>& rendered) {
  if (rendered.empty()) return {};
  std::string names = rendered.front();
  for (std::size_t i = 1; i < rendered.size(); ++i) names += ", " + rendered[i];
  return names + " written with \"?\" for what " + ID3v1CodePage().name() + " cannot hold";
}

int TrackNumberOf(const std::string& trackText) {
  const long number = LeadingNumber(trackText);
  return number < 0 || number > 255 ? 0 : static_cast<int>(number);
}

std::string CopyFile(CopyDirection direction, BatchFile& file, const ID3v1Record& v1Row, const ID3v2Record& v2Row,
                     const FieldSwitches& fields, bool keepTimes) {
  // The row of a file without a source tag holds placeholders (empty texts, track "0",
  // genre "Other"); copied, they would erase the other tag's fields.
  if (direction == CopyDirection::v1ToV2 && v1Row.noTag) throw FileRefused(CellText(v1Row, kTagInfoColumn));
  if (direction == CopyDirection::v2ToV1 && v2Row.noTag) throw FileRefused(CellText(v2Row, kTagInfoColumn));
  const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
  std::string note;
  if (direction == CopyDirection::v1ToV2) {
    note = KeptFieldsNote(CopyIntoID3v2(file, v1Row, v2Row, fields));
  } else {
    note = RenderedFieldsNote(CopyIntoID3v1(file, v2Row, fields));
  }
  if (keepTimes) RestoreTimes(file, times);
  return note;
}

void CopyTags(OperationContext& ctx, CopyDirection direction, const CopyPrompt& prompt) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  if (ctx.settings.preferences.showCopyPageFirst && prompt && !prompt()) return;
  // Read after the prompt: the user may have changed the fields there.
  const FieldSwitches fields = ctx.settings.preferences.copyFields;
  RunBatch(ctx, kStatusCopiedTags, [&](const BatchItem& item) {
    const FileRows rows = RowsOfFile(ctx, item);
    FileOutcome done;
    done.note = CopyFile(direction, *item.file, rows.v1, rows.v2, fields, ctx.keepTimes());
    if (!done.note.empty()) SetRowStatus(ctx, item.row, done);
  });
}

}  // namespace virelo
