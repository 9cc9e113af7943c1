// SPDX-License-Identifier: GPL-3.0-or-later
// The picture edits of ID3v2TagEdit: the front cover put in, replaced or taken off, every
// other frame kept as stored.
#include <taglib/attachedpictureframe.h>

#include <algorithm>
#include <vector>

#include "codecs/id3v2.h"
#include "codecs/id3v2_failure.h"
#include "codecs/id3v2_picture_frames.h"
#include "codecs/id3v2_stored_tag.h"

namespace virelo {

namespace {

using TagLib::ID3v2::AttachedPictureFrame;

std::vector<AttachedPictureFrame*> PictureFrames(const TagLib::ID3v2::Tag& tag) {
  std::vector<AttachedPictureFrame*> frames;
  for (TagLib::ID3v2::Frame* frame : tag.frameList("APIC")) {
    if (auto* picture = dynamic_cast<AttachedPictureFrame*>(frame)) frames.push_back(picture);
  }
  return frames;
}

// `wanted` when no picture of the tag has that description, else "Front Cover", then
// "Front Cover 2", 3... (a reader keys pictures by their description and would lose one).
std::string FreeDescription(const TagLib::ID3v2::Tag& tag, const std::string& wanted) {
  std::vector<std::string> taken;
  for (const AttachedPictureFrame* frame : PictureFrames(tag)) taken.push_back(frame->description().to8Bit(true));
  const auto free = [&](const std::string& text) { return std::find(taken.begin(), taken.end(), text) == taken.end(); };
  if (free(wanted)) return wanted;
  std::string candidate = "Front Cover";
  for (int n = 2; !free(candidate); ++n) candidate = "Front Cover " + std::to_string(n);
  return candidate;
}

bool RemoveFrontCoverFrames(TagLib::ID3v2::Tag& tag) {
  bool removed = false;
  for (AttachedPictureFrame* frame : PictureFrames(tag)) {
    if (frame->type() != AttachedPictureFrame::FrontCover) continue;
    tag.removeFrame(frame);
    removed = true;
  }
  return removed;
}

}  // namespace

std::vector<ID3v2Picture> ID3v2TagEdit::Pictures() const {
  return GuardID3v2Work(path_, [&] { return PicturesOfTag(*stored_->tag); });
}

void ID3v2TagEdit::SetFrontCover(const ID3v2Picture& picture) {
  GuardID3v2Work(path_, [&] {
    TagLib::ID3v2::Tag& tag = *stored_->tag;
    // A picture without a description of its own takes that of the cover it replaces.
    std::string description = picture.description;
    for (const AttachedPictureFrame* frame : PictureFrames(tag)) {
      if (frame->type() != AttachedPictureFrame::FrontCover) continue;
      if (description.empty()) description = frame->description().to8Bit(true);
      break;
    }
    const bool removed = RemoveFrontCoverFrames(tag);
    const std::size_t place = stored_->ForgetRemovedFrames();
    // Latin-1 is only the preference: TagLib stores a description that does not fit it
    // as UTF-16 in an ID3v2.3 tag and as UTF-8 in an ID3v2.4 tag.
    auto* frame = new AttachedPictureFrame;
    frame->setTextEncoding(TagLib::String::Latin1);
    frame->setMimeType(TagLib::String(picture.mimeType, TagLib::String::UTF8));
    frame->setType(AttachedPictureFrame::FrontCover);
    frame->setDescription(TagLib::String(FreeDescription(tag, description), TagLib::String::UTF8));
    frame->setPicture(TagLib::ByteVector(picture.bytes.data(), static_cast<unsigned>(picture.bytes.size())));
    tag.addFrame(frame);
    // The new cover stands where the first old one stood; a first cover follows the frames kept.
    if (removed) stored_->PlaceFrame(frame, place);
    changed_ = true;
  });
}

bool ID3v2TagEdit::RemoveFrontCovers() {
  return GuardID3v2Work(path_, [&] {
    const bool removed = RemoveFrontCoverFrames(*stored_->tag);
    stored_->ForgetRemovedFrames();
    if (removed) changed_ = true;
    return removed;
  });
}

}  // namespace virelo
