#include "model/fill_record.h"

#include <utility>

namespace virelo {

void FillRecord(structID3v11& record, ID3v1Values values) {
  record.szTitle = std::move(values.szTitle);
  record.szArtist = std::move(values.szArtist);
  record.szAlbum = std::move(values.szAlbum);
  record.szYear = std::move(values.szYear);
  record.szComment = std::move(values.szComment);
  record.szTrack = std::move(values.szTrack);
  record.szGenre = std::move(values.szGenre);
  record.bNoTag = values.bNoTag;
}

void FillRecord(structID3v2x& record, ID3v2Values values) {
  record.szTitle = std::move(values.szTitle);
  record.szArtist = std::move(values.szArtist);
  record.szAlbum = std::move(values.szAlbum);
  record.szYear = std::move(values.szYear);
  record.szComment = std::move(values.szComment);
  record.szTrack = std::move(values.szTrack);
  record.szGenre = std::move(values.szGenre);
  record.bNoLyrics = values.bNoLyrics;
  record.bNoPicture = values.bNoPicture;
  record.bNoTag = values.bNoTag;
}

}  // namespace virelo
