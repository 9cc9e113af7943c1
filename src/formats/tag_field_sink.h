// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "model/tag_field.h"

namespace virelo {

// The fields tagging from names writes, as one tag version stores them. The tagger decides
// what a value cut from a name means; a sink only puts it into its tag.
class TagFieldSink {
 public:
  virtual ~TagFieldSink() = default;
  // Title, artist, album, year or comment; `text` is never empty.
  virtual void SetText(TagField field, const std::string& text) = 0;
  // The track as the decimal digits cut from the name ("07"), never a zero number.
  virtual void SetTrack(const std::string& digits) = 0;
};

// The sink of one tag version: ID3v1FieldSink writes into an ID3v1.1 tag in memory (the
// texts cut to the tag's field widths; the track byte holds 1 to 255, so a larger number
// leaves the track as it was); ID3v2FieldSink writes into an ID3v2 tag edit (the track
// stored as the digits were cut, "07").
template <typename Tag>
class VersionFieldSink final : public TagFieldSink {
 public:
  explicit VersionFieldSink(Tag& tag) : tag_(tag) {}
  void SetText(TagField field, const std::string& text) override;
  void SetTrack(const std::string& digits) override;

 private:
  Tag& tag_;
};

using ID3v1FieldSink = VersionFieldSink<ID3v1Tag>;
using ID3v2FieldSink = VersionFieldSink<ID3v2TagEdit>;

template <>
void ID3v1FieldSink::SetText(TagField field, const std::string& text);
template <>
void ID3v1FieldSink::SetTrack(const std::string& digits);
template <>
void ID3v2FieldSink::SetText(TagField field, const std::string& text);
template <>
void ID3v2FieldSink::SetTrack(const std::string& digits);

}  // namespace virelo
