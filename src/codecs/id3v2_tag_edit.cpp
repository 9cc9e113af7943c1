// SPDX-License-Identifier: GPL-3.0-or-later
#include <taglib/id3v2frame.h>
#include <taglib/id3v2synchdata.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "codecs/id3v2.h"
#include "codecs/id3v2_failure.h"
#include "codecs/id3v2_frame_map.h"
#include "codecs/id3v2_stored_tag.h"
#include "codecs/id3v2_undecoded.h"
#include "codecs/taglib_frame_header.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/safe_replace.h"
#include "platform/sync_group.h"

namespace virelo {

namespace {

const unsigned kTagHeaderSize = 10;
// Room left in a tag that has to be written anew, so that later edits fit in place.
const unsigned kNewTagPadding = 1024;
// The largest body the 28-bit size of a tag header can describe.
const std::int64_t kMaxTagBody = (std::int64_t{1} << 28) - 1;

// One frame as TagLib renders it for `version`; empty when TagLib would drop it on a
// save: a name without a form in this version, or a frame without data.
TagLib::ByteVector RenderFrame(TagLib::ID3v2::Frame* frame, int version) {
  FrameHeaderAccess::Header* header = FrameHeaderAccess::Of(frame);
  header->setVersion(static_cast<unsigned>(version));
  if (header->frameID().size() != 4) return {};
  TagLib::ByteVector rendered = frame->render();
  if (rendered.size() <= TagLib::ID3v2::Frame::headerSize(static_cast<unsigned>(version))) return {};
  return rendered;
}

// Every frame of the tag in the tag's order: the frames kept from the stored tag as they
// were stored, flags and all; frames the edit added (and every frame of a converted
// ID3v2.2 tag) as TagLib renders them.
TagLib::ByteVector RenderFrames(const StoredID3v2Tag& stored, int version) {
  TagLib::ByteVector frames;
  std::unordered_set<const TagLib::ID3v2::Frame*> kept;
  for (const KeptFrame& frame : stored.kept) {
    if (frame.parsed) kept.insert(frame.parsed);
    frames.append(frame.bytes.isEmpty() ? RenderFrame(frame.parsed, version) : frame.bytes);
  }
  for (TagLib::ID3v2::Frame* frame : stored.tag->frameList())
    if (!kept.count(frame)) frames.append(RenderFrame(frame, version));
  return frames;
}

// A tag of `totalSize` bytes: a header without flags (nothing is unsynchronised, no
// extended header, no footer), the frames, and zero padding; only its first `length`
// bytes, as the rest of an old tag's padding stays where it is.
TagLib::ByteVector BuildTag(int version, const TagLib::ByteVector& frames, std::int64_t totalSize,
                            std::int64_t length) {
  const std::int64_t body = totalSize - kTagHeaderSize;
  if (body > kMaxTagBody) throw ID3v2Error("the ID3v2 tag would be larger than 256 MB");
  TagLib::ByteVector tag("ID3");
  tag.append(static_cast<char>(version));
  tag.append('\0');  // revision
  tag.append('\0');  // flags
  tag.append(TagLib::ID3v2::SynchData::fromUInt(static_cast<unsigned>(body)));
  tag.append(frames);
  tag.resize(static_cast<unsigned>(std::min(length, totalSize)), '\0');
  return tag;
}

TagLib::ByteVector BuildTag(int version, const TagLib::ByteVector& frames, std::int64_t totalSize) {
  return BuildTag(version, frames, totalSize, totalSize);
}

ID3v2Location LocateTag(const File& file, std::int64_t fileSize) {
  return LocateID3v2Tag(ReadTagHeader(file, fileSize), fileSize);
}

void ThrowUnsupportedVersion(int version) {
  throw ID3v2Error("ID3v2." + std::to_string(version) + " tags are not supported");
}

// Gives the file `tag` in place of its first `oldTagSize` bytes, through a complete copy
// that replaces the file only once it is written and flushed. `file` then holds the file
// the name leads to, open and locked (the copy, or the file itself when it was written
// over in place).
void RewriteWithTag(File& file, const std::string& path, const TagLib::ByteVector& tag,
                    std::int64_t oldTagSize, std::int64_t fileSize) {
  const std::int64_t audioSize = fileSize - oldTagSize;
  File named;
  ReplaceFileContents(
      file, path,
      [&](File& out) {
        if (!tag.isEmpty()) out.writeAt(0, tag.data(), tag.size());
        if (out.copyFrom(file, oldTagSize, audioSize, tag.size()) != audioSize)
          throw FileError(FileCause::endOfFile, 0, path);
      },
      &named);
  file = std::move(named);
}

// The part of a tag's padding that was not read holds zeros: a rewrite drops it, which
// must not take anything else with it. Read in pieces, so that no large padding is ever
// held in memory.
void CheckUnreadPadding(const File& file, std::int64_t from, std::int64_t to) {
  const std::int64_t piece = 1 << 20;
  std::vector<char> bytes;
  for (std::int64_t at = from; at < to; at += piece) {
    bytes.assign(static_cast<std::size_t>(std::min(piece, to - at)), '\0');
    file.readExactAt(at, bytes.data(), bytes.size());
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != '\0'; }))
      throw ID3v2Error("The ID3v2 tag is followed by data that belong to no frame; it is not written, so that "
                       "nothing in it is lost");
  }
}

// Writes only the bytes of `tag` that differ from what the file holds at its start.
void WriteChangedBytes(File& file, const TagLib::ByteVector& tag) {
  std::vector<char> current(tag.size());
  file.readExactAt(0, current.data(), current.size());
  const char* wanted = tag.data();
  std::size_t first = 0;
  while (first < current.size() && current[first] == wanted[first]) ++first;
  if (first == current.size()) return;
  std::size_t end = current.size();
  while (end > first && current[end - 1] == wanted[end - 1]) --end;
  file.writeAt(static_cast<std::int64_t>(first), wanted + first, end - first);
}

// The tag fits: it is written over the start of the old one, and only the bytes that
// differ from what the file holds there are written, so that a change of one field does
// not rewrite the frames around it (nor, ever, the old padding behind `tag`). The write
// never reaches the audio, and its flush may wait for the batch's sync group. A file
// renamed over the name meanwhile (by a program that does not lock) kept its own content,
// and this write went to a file that has no name any more: the write does not count.
void OverwriteInPlace(File& file, const std::string& path, const TagLib::ByteVector& tag) {
  WriteChangedBytes(file, tag);
  SyncWrites(file);
  // The write took the file's state; only the name is looked at again.
  EnsurePathStillLeadsTo(path, file);
}

}  // namespace

// Opened for writing when the user may write the file, so that the edit reads and writes
// through one descriptor; a file only readable is still read (a read-only edit never writes).
ID3v2TagEdit::ID3v2TagEdit(const std::string& path) : path_(path), file_(ownFile_) {
  GuardID3v2Work(path_, [&] {
    file_ = File::openForEdit(path_);
    ReadTag();
  });
}

ID3v2TagEdit::ID3v2TagEdit(File& file) : path_(file.path()), file_(file) {
  GuardID3v2Work(path_, [&] {
    // Closed by an earlier edit whose rewrite gave the name a new file.
    if (!file_.isOpen()) file_ = File::openForEdit(path_);
    ReadTag();
  });
}

void ID3v2TagEdit::ReadTag() {
  auto stored = std::make_unique<StoredID3v2Tag>(ReadStoredTag(file_, file_.size()));
  if (stored->location.found && !stored->location.supported()) ThrowUnsupportedVersion(stored->location.version);
  if (!stored->tag) stored->tag = std::make_unique<TagLib::ID3v2::Tag>();
  hasTag_ = stored->location.found;
  // ID3v2.2 is written back as ID3v2.3, and a new tag is ID3v2.3.
  version_ = stored->location.version == 4 ? 4 : 3;
  stored_ = std::move(stored);
}

ID3v2TagEdit::~ID3v2TagEdit() = default;

void ID3v2TagEdit::SetID3v2Field(ID3v2Field field, const std::string& utf8Text) {
  GuardID3v2Work(path_, [&] {
    const bool removed = RemoveMappedFrames(*stored_->tag, field, utf8Text.empty());
    if (removed) changed_ = true;
    const std::size_t place = stored_->ForgetRemovedFrames();
    if (utf8Text.empty()) return;
    TagLib::ID3v2::Frame* frame = AddMappedFrame(*stored_->tag, field, utf8Text, version_);
    // The new frame takes the place of the one it replaces; a new field's frame follows
    // the frames kept.
    if (removed) stored_->PlaceFrame(frame, place);
    changed_ = true;
  });
}

void ID3v2TagEdit::RemoveID3v2Comments(bool all) {
  GuardID3v2Work(path_, [&] {
    if (RemoveCommentFrames(*stored_->tag, all)) changed_ = true;
    stored_->ForgetRemovedFrames();
  });
}

void ID3v2TagEdit::RemoveID3v2Lyrics() { SetID3v2Field(ID3v2Field::Lyrics, {}); }

std::string ID3v2TagEdit::GetField(ID3v2Field field) const {
  return GuardID3v2Work(path_, [&] { return ReadMappedField(*stored_->tag, field); });
}

bool ID3v2TagEdit::HasUndecodedFrame(ID3v2Field field) const {
  return GuardID3v2Work(path_, [&] { return virelo::HasUndecodedFrame(*stored_, field); });
}

bool ID3v2TagEdit::HasTag() const { return hasTag_; }

void ID3v2TagEdit::Update() {
  if (!changed_) return;
  GuardID3v2Work(path_, [&] {
    // A tag that could not be taken apart completely would lose what was not read.
    if (!stored_->doubt.empty()) throw ID3v2Error(stored_->doubt);
    const TagLib::ByteVector frames = RenderFrames(*stored_, version_);
    // Opened for writing in every case, so that a read-only file is never replaced either.
    if (!file_.isOpen()) {
      file_ = File::openLocked(path_, File::Mode::readWrite);
    } else if (!file_.isWritable()) {
      file_.reopenForWriting();
    }
    // The lock keeps other Virelo processes out since the read; a program that does not
    // lock may have written the file or renamed another one over its name since. What the
    // descriptor cached was read after its state was taken, and any write since (by anyone)
    // would have moved that state: the check also vouches for the cached bytes.
    EnsurePathStillNamesFile(path_, file_);
    File& file = file_;
    const std::int64_t fileSize = file.size();
    const ID3v2Location old = LocateTag(file, fileSize);
    if (old.found && !old.supported()) ThrowUnsupportedVersion(old.version);
    // The new tag replaces exactly the bytes of the tag that was read; a file rewritten by
    // another program since then would lose its audio otherwise.
    if (old.found != stored_->location.found || old.size != stored_->location.size)
      throw ID3v2Error("The file was changed by another program; it is not written");
    const std::int64_t oldTagSize = old.found ? old.size : 0;
    const std::int64_t needed = kTagHeaderSize + static_cast<std::int64_t>(frames.size());
    std::int64_t newTagSize = 0;
    TagLib::ByteVector written;
    const bool inPlace = !frames.isEmpty() && old.found && needed <= oldTagSize;
    if (old.found && !inPlace) CheckUnreadPadding(file, stored_->bytes.size(), oldTagSize);
    if (frames.isEmpty()) {
      if (old.found) RewriteWithTag(file, path_, {}, oldTagSize, fileSize);
    } else if (inPlace) {
      newTagSize = oldTagSize;
      // Up to the end of the old frames at least: the old frames the new ones no longer
      // cover become padding.
      const auto length = std::max<std::int64_t>(needed, stored_->bytes.size());
      written = BuildTag(version_, frames, newTagSize, length);
      OverwriteInPlace(file, path_, written);
    } else {
      newTagSize = needed + kNewTagPadding;
      written = BuildTag(version_, frames, newTagSize);
      RewriteWithTag(file, path_, written, oldTagSize, fileSize);
    }
    // The edit may go on: its next update replaces the tag just written.
    stored_->location = {!frames.isEmpty(), version_, newTagSize};
    stored_->bytes = written;
    hasTag_ = !frames.isEmpty();
    changed_ = false;
  });
}

}  // namespace virelo
