#include "operations/sync_tags.h"

#include "model/genres.h"
#include "model/id3v1.h"
#include "model/id3v2.h"
#include "model/sort_rows.h"
#include "operations/batch_frame.h"
#include "operations/copy_tags.h"
#include "operations/file_rows.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

using TextWriter = int (dozada3ziv::*)(const std::string&, const std::string&);

struct TextField {
  std::string structID3v11::*v1;
  std::string structID3v2x::*v2;
  TextWriter write;
  ID3v2Field id3v2;
};

constexpr TextField kTextFields[] = {
    {&structID3v11::szTitle, &structID3v2x::szTitle, &dozada3ziv::WriteTitle, ID3v2Field::Title},
    {&structID3v11::szArtist, &structID3v2x::szArtist, &dozada3ziv::WriteArtist, ID3v2Field::Artist},
    {&structID3v11::szAlbum, &structID3v2x::szAlbum, &dozada3ziv::WriteAlbum, ID3v2Field::Album},
    {&structID3v11::szYear, &structID3v2x::szYear, &dozada3ziv::WriteYear, ID3v2Field::Year},
    {&structID3v11::szComment, &structID3v2x::szComment, &dozada3ziv::WriteComment, ID3v2Field::Comment},
};

const std::string kOther = GenreName(kOtherGenre);

}  // namespace

void SyncFile(const std::string& path, const structID3v11& v1Row, const structID3v2x& v2Row, bool keepTimes) {
  const FileTimes times = ReadTimes(path);
  MakeWritable(path);
  dozada3ziv v1;
  v1.AddEmptyTag(path);
  ID3v2TagEdit v2(path);
  bool changed = false;

  for (const TextField& f : kTextFields) {
    const std::string& a = v1Row.*f.v1;
    const std::string& b = v2Row.*f.v2;
    if (a.empty() && !b.empty()) {
      (v1.*f.write)(path, b);
    } else if (!a.empty() && b.empty()) {
      v2.SetID3v2Field(f.id3v2, a);
      changed = true;
    }
  }

  // An ID3v1.1 genre always has a value; "Other" counts as none.
  if (v1Row.szGenre == kOther && v2Row.szGenre != kOther) {
    v1.WriteGenre(path, GenreFromName(v2Row.szGenre));
  } else if (v1Row.szGenre != kOther && (v2Row.szGenre == kOther || v2Row.szGenre.empty())) {
    v2.SetID3v2Field(ID3v2Field::Genre, v1Row.szGenre);
    changed = true;
  }

  const long a = LeadingNumber(v1Row.szTrack);
  const long b = LeadingNumber(v2Row.szTrack);
  if (a == 0 && b != 0) {
    v1.WriteTrack(path, TrackNumberOf(v2Row.szTrack));
  } else if (a != 0 && b == 0) {
    v2.SetID3v2Field(ID3v2Field::Track, v1Row.szTrack);
    changed = true;
  }

  if (changed) v2.Update();
  if (keepTimes) RestoreTimes(path, times);
}

void SyncTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusSynchronizedTags, [&](const BatchItem& item) {
    const FileRows rows = RowsOfFile(ctx, item);
    SyncFile(item.path, rows.v1, rows.v2, ctx.keepTimes());
  });
}

}  // namespace virelo
