// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_undecoded.h"

#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codecs/id3v2_frame_map.h"

namespace virelo {

namespace {

// The largest encoding byte of the standard (UTF-8).
const unsigned char kLastEncoding = 3;

bool IsDescribedText(const std::string& id) { return id == "COMM" || id == "USLT"; }

// Whether TagLib read any text from the frame.
bool HasText(const TagLib::ID3v2::Frame* frame) {
  if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame))
    return !text->fieldList().toString("").isEmpty();
  if (const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame))
    return !comment->description().isEmpty() || !comment->text().isEmpty();
  if (const auto* lyrics = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(frame))
    return !lyrics->description().isEmpty() || !lyrics->text().isEmpty();
  return false;
}

// Whether the stored frame holds something TagLib could not read: data behind flags
// (compression, encryption) TagLib did not undo, an encoding outside the standard, or any
// byte other than zero behind the encoding (and a comment's language).
bool HoldsUnreadData(const TagLib::ByteVector& bytes, const std::string& id) {
  const unsigned headerSize = 10;
  if (bytes.size() <= headerSize) return false;
  const auto at = [&](unsigned i) { return static_cast<unsigned char>(bytes.data()[i]); };
  if (at(8) != 0 || at(9) != 0) return true;
  if (at(headerSize) > kLastEncoding) return true;
  const unsigned from = headerSize + (IsDescribedText(id) ? 4 : 1);
  for (unsigned i = from; i < bytes.size(); ++i) {
    if (at(i) != 0) return true;
  }
  return false;
}

bool IsUndecoded(const KeptFrame& frame, const std::string& id) {
  if (!frame.parsed) return !frame.bytes.isEmpty();  // TagLib could not parse it at all
  if (dynamic_cast<const TagLib::ID3v2::UnknownFrame*>(frame.parsed)) return true;
  if (HasText(frame.parsed)) return false;
  // A frame of an ID3v2.2 tag has no stored bytes to look into.
  return !frame.bytes.isEmpty() && HoldsUnreadData(frame.bytes, id);
}

}  // namespace

bool HasUndecodedFrame(const StoredID3v2Tag& stored, ID3v2Field field) {
  const std::vector<std::string> ids = FieldFrameIds(field);
  for (const KeptFrame& frame : stored.kept) {
    const TagLib::ByteVector name = frame.bytes.size() >= 4 ? frame.bytes.mid(0, 4)
                                    : frame.parsed                ? frame.parsed->frameID()
                                                                  : TagLib::ByteVector();
    const std::string id(name.data(), name.size());
    if (std::find(ids.begin(), ids.end(), id) != ids.end() && IsUndecoded(frame, id)) return true;
  }
  return false;
}

}  // namespace virelo
