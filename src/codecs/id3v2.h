// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "codecs/id3v2_picture.h"
#include "codecs/id3v2_values.h"
#include "platform/file.h"

namespace virelo {

// The texts of an ID3v2 tag the program reads and writes, and the frames behind them:
// Title "TIT2"; Artist "TPE1" (read falling back to "TPE2", "TPE3", "TCOM"); Album "TALB";
// Year "TYER" or "TDRC"; Comment "COMM" (empty description, language "XXX"); Track "TRCK";
// Genre "TCON"; Lyrics "USLT" (empty description, language "XXX"). Track and genre texts
// are kept as stored ("3/12", "(17)").
enum class ID3v2Field { Title, Artist, Album, Year, Comment, Track, Genre, Lyrics };

// A tag that could not be read or written for a reason other than file I/O (which raises
// FileError): an unsupported tag version, a tag too large to write, a failure inside TagLib.
class ID3v2Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The seven texts and the three flags of the file's ID3v2 tag. Lyrics count when the tag
// has a "USLT" frame or a Lyrics3 tag behind the audio holds lyrics; a picture counts when
// an "APIC" frame holds picture data. A missing file, or one without a tag, gives empty
// texts and all flags 1.
ID3v2Values ReadID3v2(const std::string& path);

// The fields of a file without an ID3v2 tag: seven empty texts, all three flags set.
ID3v2Values NoID3v2Tag();
// The same read for a file the caller has open already.
ID3v2Values ReadID3v2(const File& file);

// The read that refreshes one list row after an operation: as ReadID3v2, but lyrics and
// picture presence come from the ID3v2 tag alone (a Lyrics3 tag does not count).
ID3v2Values ReadID3v2ForRefresh(const std::string& path);
// The same for a file the caller has open already (for reading at least).
ID3v2Values ReadID3v2ForRefresh(const File& file);

// The text of the first "USLT" frame of the file's ID3v2 tag; empty when there is none
// (also for a missing file).
std::string ReadID3v2Lyrics(const std::string& path);

// The number of bytes of the tags behind the audio data: an ID3v1 tag and any Lyrics3
// (version 1 or 2) and APE tags stacked in front of it. Raises FileError when the file
// cannot be read.
std::int64_t GetAppendedTagSize(const std::string& path);

struct StoredID3v2Tag;

// One change of a file's ID3v2 tag: reads the tag (or starts an empty one), takes any
// number of changes in memory, and writes them with Update(). The tag keeps its version
// (ID3v2.2 becomes ID3v2.3; a new tag is ID3v2.3) and every frame it does not change.
// Only the ID3v2 tag at the start of the file is ever written; tags behind the audio stay
// as they are.
class ID3v2TagEdit {
 public:
  // Raises FileError when the file cannot be read, ID3v2Error for a tag of an unknown
  // version (a tag that cannot be understood is never replaced).
  explicit ID3v2TagEdit(const std::string& path);
  // The same edit through a file the caller keeps, opened for editing (File::openForEdit),
  // so that the caller reads the file afterwards without opening it again. A closed file
  // is opened again by its name first. An update that rewrites the file through a copy
  // closes `file`: its name leads to a new file, which the caller must open anew.
  explicit ID3v2TagEdit(File& file);
  ~ID3v2TagEdit();
  ID3v2TagEdit(const ID3v2TagEdit&) = delete;
  ID3v2TagEdit& operator=(const ID3v2TagEdit&) = delete;

  // An empty text removes the field's frames; any other text replaces them by one frame.
  // The comment only replaces (or removes) comments with an empty description.
  void SetID3v2Field(ID3v2Field field, const std::string& utf8Text);
  // Removes every comment, or only those with an empty description.
  void RemoveID3v2Comments(bool all);
  void RemoveID3v2Lyrics();
  // The tag's pictures in the tag's order (see ReadID3v2Pictures).
  std::vector<ID3v2Picture> Pictures() const;
  // Makes `picture` the tag's one front cover (its type becomes 3): it takes the place of
  // the first front cover, every front cover goes, every other picture stays. Its
  // description is made to differ from those of the other pictures, as a tag may hold
  // only one picture per description.
  void SetFrontCover(const ID3v2Picture& picture);
  // Removes every front cover (type 3); false when the tag has none.
  bool RemoveFrontCovers();

  std::string GetField(ID3v2Field field) const;
  // Whether the field reads empty only because its frame could not be decoded
  // (encrypted, compressed beyond reach, an unknown encoding): the field is present, and an
  // operation that fills empty fields must not replace it.
  bool HasUndecodedFrame(ID3v2Field field) const;
  // True when the file has an ID3v2 tag (as read, or as the last Update() left it).
  bool HasTag() const;

  // Writes the changed tag. When the new tag fits in the space of the old one it is
  // written over it, padded to the old size, through the descriptor the tag was read from,
  // and flushed with the open SyncGroup (at once without one); otherwise the file is rewritten through a
  // temporary copy that replaces it only when complete. A tag left without frames is
  // removed. Nothing is written when nothing changed. On failure the file is unchanged
  // and FileError or ID3v2Error is raised.
  void Update();

 private:
  void ReadTag();

  std::string path_;
  File ownFile_;  // the file of an edit made by path
  // The file the tag was read from (ownFile_ or the caller's), open for writing when the
  // user may write it; closed after a rewrite through a copy, whose rename gave the name a
  // new file.
  File& file_;
  std::unique_ptr<StoredID3v2Tag> stored_;
  int version_ = 3;       // the version the tag is written in
  bool hasTag_ = false;
  bool changed_ = false;
};

}  // namespace virelo
