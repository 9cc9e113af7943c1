// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/sync_tags.h"

#include <vector>

#include "codecs/genres.h"
#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "formats/id3v1_text_field.h"
#include "model/list_columns.h"
#include "model/sort_rows.h"
#include "model/tag_field_text.h"
#include "operations/batch_frame.h"
#include "operations/copy_tags.h"
#include "operations/file_rows.h"
#include "operations/status_words.h"
#include "operations/tag_fields.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The fields both tags hold as plain text; the genre and the track follow rules of their own.
constexpr TagField kTextFields[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear, kFieldComment};

const std::string kOther = GenreName(kOtherGenre);

}  // namespace

std::string SyncFile(BatchFile& file, const ID3v1Record& v1Row, const ID3v2Record& v2Row, bool keepTimes) {
  const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
  // Both tags are read before either is written, through one open of the file. The
  // ID3v1.1 tag is written first: an ID3v2 rewrite through a copy takes it along.
  ID3v1TagEdit v1(file.ForEdit());
  ID3v1Tag& v1Tag = v1.tag();
  v1Tag.AddEmpty();
  ID3v2TagEdit v2(file.ForEdit());
  bool changed = false;
  std::vector<std::string> rendered;  // the ID3v1.1 fields written with "?"
  // A frame that could not be decoded reads empty, yet holds the field: it stays.
  const auto emptyInV2 = [&](ID3v2Field field) { return !v2.HasUndecodedFrame(field); };

  for (const TagField field : kTextFields) {
    const std::string& a = TextOf(v1Row, field);
    const std::string& b = TextOf(v2Row, field);
    if (a.empty() && !b.empty()) {
      SetID3v1Text(v1Tag, field, b);
      // The text fields' columns follow the file name, in the fields' order.
      if (!ID3v1UnheldCharacters(b).empty()) rendered.push_back(ColumnNames(ListKind::v1)[field + 1]);
    } else if (!a.empty() && b.empty() && emptyInV2(ID3v2FieldOf(field))) {
      v2.SetID3v2Field(ID3v2FieldOf(field), a);
      changed = true;
    }
  }

  // An ID3v1.1 genre always has a value; "Other" counts as none.
  if (v1Row.genre == kOther && v2Row.genre != kOther) {
    v1Tag.SetGenre(GenreFromName(v2Row.genre));
  } else if (v1Row.genre != kOther && (v2Row.genre == kOther || v2Row.genre.empty()) &&
             emptyInV2(ID3v2Field::Genre)) {
    v2.SetID3v2Field(ID3v2Field::Genre, v1Row.genre);
    changed = true;
  }

  const long a = LeadingNumber(v1Row.track);
  const long b = LeadingNumber(v2Row.track);
  if (a == 0 && b != 0) {
    v1Tag.SetTrack(TrackNumberOf(v2Row.track));
  } else if (a != 0 && b == 0 && emptyInV2(ID3v2Field::Track)) {
    v2.SetID3v2Field(ID3v2Field::Track, v1Row.track);
    changed = true;
  }

  v1.Update();
  if (changed) v2.Update();
  if (keepTimes) RestoreTimes(file, times);
  return RenderedFieldsNote(rendered);
}

void SyncTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusSynchronizedTags, [&](const BatchItem& item) {
    const FileRows rows = RowsOfFile(ctx, item);
    FileOutcome done;
    done.note = SyncFile(*item.file, rows.v1, rows.v2, ctx.keepTimes());
    if (!done.note.empty()) SetRowStatus(ctx, item.row, done);
  });
}

}  // namespace virelo
