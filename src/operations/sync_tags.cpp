// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/sync_tags.h"

#include "codecs/genres.h"
#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "model/sort_rows.h"
#include "operations/batch_frame.h"
#include "operations/copy_tags.h"
#include "operations/file_rows.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

using TextSetter = void (ID3v1Tag::*)(const std::string&);

struct TextField {
  std::string ID3v1Record::*v1;
  std::string ID3v2Record::*v2;
  TextSetter set;
  ID3v2Field id3v2;
};

constexpr TextField kTextFields[] = {
    {&ID3v1Record::title, &ID3v2Record::title, &ID3v1Tag::SetTitle, ID3v2Field::Title},
    {&ID3v1Record::artist, &ID3v2Record::artist, &ID3v1Tag::SetArtist, ID3v2Field::Artist},
    {&ID3v1Record::album, &ID3v2Record::album, &ID3v1Tag::SetAlbum, ID3v2Field::Album},
    {&ID3v1Record::year, &ID3v2Record::year, &ID3v1Tag::SetYear, ID3v2Field::Year},
    {&ID3v1Record::comment, &ID3v2Record::comment, &ID3v1Tag::SetComment, ID3v2Field::Comment},
};

const std::string kOther = GenreName(kOtherGenre);

}  // namespace

void SyncFile(BatchFile& file, const ID3v1Record& v1Row, const ID3v2Record& v2Row, bool keepTimes) {
  const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
  // Both tags are read before either is written, through one open of the file. The
  // ID3v1.1 tag is written first: an ID3v2 rewrite through a copy takes it along.
  ID3v1TagEdit v1(file.ForEdit());
  ID3v1Tag& v1Tag = v1.tag();
  v1Tag.AddEmpty();
  ID3v2TagEdit v2(file.ForEdit());
  bool changed = false;
  // A frame that could not be decoded reads empty, yet holds the field: it stays.
  const auto emptyInV2 = [&](ID3v2Field field) { return !v2.HasUndecodedFrame(field); };

  for (const TextField& f : kTextFields) {
    const std::string& a = v1Row.*f.v1;
    const std::string& b = v2Row.*f.v2;
    if (a.empty() && !b.empty()) {
      (v1Tag.*f.set)(b);
    } else if (!a.empty() && b.empty() && emptyInV2(f.id3v2)) {
      v2.SetID3v2Field(f.id3v2, a);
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
}

void SyncTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusSynchronizedTags, [&](const BatchItem& item) {
    const FileRows rows = RowsOfFile(ctx, item);
    SyncFile(*item.file, rows.v1, rows.v2, ctx.keepTimes());
  });
}

}  // namespace virelo
