// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_frame_map.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include <initializer_list>
#include <vector>

namespace virelo {

namespace {

using TagLib::ID3v2::Frame;
using TagLib::ID3v2::FrameList;
using TagLib::ID3v2::Tag;

// The artist is read from the first of these frames the tag has.
const std::initializer_list<const char*> kArtistFrames = {"TPE1", "TPE2", "TPE3", "TCOM"};
const std::initializer_list<const char*> kYearFrames = {"TYER", "TDRC"};
const char* const kDescribedLanguage = "XXX";

std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }
TagLib::String FromUtf8(const std::string& text) { return TagLib::String(text, TagLib::String::UTF8); }

// A text frame's values as one text; several values (ID3v2.4) are joined by " / ".
std::string FrameText(const Frame* frame) {
  if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame))
    return Utf8(text->fieldList().toString(" / "));
  return Utf8(frame->toString());
}

// The text of the first frame with the first of `ids` that the tag has.
std::string FirstFrameText(const Tag& tag, std::initializer_list<const char*> ids) {
  for (const char* id : ids) {
    const FrameList& frames = tag.frameList(id);
    if (!frames.isEmpty()) return FrameText(frames.front());
  }
  return {};
}

const TagLib::ID3v2::CommentsFrame* AsComment(const Frame* frame) {
  return dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
}

std::string CommentFrameText(const Frame* frame) {
  if (const auto* comment = AsComment(frame)) return Utf8(comment->text());
  return Utf8(frame->toString());
}

// The comment Virelo writes is the one without a description, so that is the one shown:
// the first comment with an empty description. A tag without one shows its first comment,
// unless that is described "ID3v1 Comment" (a copy of the ID3v1 tag's comment some
// programs add) and another follows.
std::string CommentText(const Tag& tag) {
  const FrameList& comments = tag.frameList("COMM");
  if (comments.isEmpty()) return {};
  for (const Frame* frame : comments) {
    const auto* comment = AsComment(frame);
    if (comment && comment->description().isEmpty()) return CommentFrameText(frame);
  }
  const auto* first = AsComment(comments.front());
  const Frame* chosen = comments.front();
  if (first && first->description() == "ID3v1 Comment" && comments.size() > 1) chosen = comments[1];
  return CommentFrameText(chosen);
}

std::string LyricsText(const Tag& tag) {
  const FrameList& lyrics = tag.frameList("USLT");
  if (lyrics.isEmpty()) return {};
  if (const auto* frame = dynamic_cast<const TagLib::ID3v2::UnsynchronizedLyricsFrame*>(lyrics.front()))
    return Utf8(frame->text());
  return Utf8(lyrics.front()->toString());
}

bool RemoveAll(Tag& tag, const char* id) {
  if (tag.frameList(id).isEmpty()) return false;
  tag.removeFrames(id);
  return true;
}

const char* SingleFrameId(ID3v2Field field) {
  switch (field) {
    case ID3v2Field::Title: return "TIT2";
    case ID3v2Field::Album: return "TALB";
    case ID3v2Field::Track: return "TRCK";
    case ID3v2Field::Genre: return "TCON";
    case ID3v2Field::Lyrics: return "USLT";
    default: return nullptr;
  }
}

Frame* AddTextFrame(Tag& tag, const char* id, const std::string& utf8Text) {
  // Latin-1 is only the preference: TagLib stores a text that does not fit it as UTF-16
  // in an ID3v2.3 tag and as UTF-8 in an ID3v2.4 tag.
  auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, TagLib::String::Latin1);
  frame->setText(FromUtf8(utf8Text));
  tag.addFrame(frame);
  return frame;
}

}  // namespace

std::vector<std::string> FieldFrameIds(ID3v2Field field) {
  switch (field) {
    case ID3v2Field::Artist: return {kArtistFrames.begin(), kArtistFrames.end()};
    case ID3v2Field::Year: return {kYearFrames.begin(), kYearFrames.end()};
    case ID3v2Field::Comment: return {"COMM"};
    default: return {SingleFrameId(field)};
  }
}

std::string ReadMappedField(const Tag& tag, ID3v2Field field) {
  switch (field) {
    case ID3v2Field::Artist: return FirstFrameText(tag, kArtistFrames);
    case ID3v2Field::Year: return FirstFrameText(tag, kYearFrames);
    case ID3v2Field::Comment: return CommentText(tag);
    case ID3v2Field::Lyrics: return LyricsText(tag);
    default: return FirstFrameText(tag, {SingleFrameId(field)});
  }
}

bool RemoveMappedFrames(Tag& tag, ID3v2Field field, bool clearing) {
  bool removed = false;
  switch (field) {
    case ID3v2Field::Artist:
      if (!clearing) return RemoveAll(tag, "TPE1");
      for (const char* id : kArtistFrames) removed = RemoveAll(tag, id) || removed;
      return removed;
    case ID3v2Field::Year:
      for (const char* id : kYearFrames) removed = RemoveAll(tag, id) || removed;
      return removed;
    case ID3v2Field::Comment: return RemoveCommentFrames(tag, false);
    default: return RemoveAll(tag, SingleFrameId(field));
  }
}

Frame* AddMappedFrame(Tag& tag, ID3v2Field field, const std::string& utf8Text, int tagVersion) {
  switch (field) {
    case ID3v2Field::Artist: return AddTextFrame(tag, "TPE1", utf8Text);
    case ID3v2Field::Year: return AddTextFrame(tag, tagVersion >= 4 ? "TDRC" : "TYER", utf8Text);
    case ID3v2Field::Comment: {
      auto* frame = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
      frame->setLanguage(kDescribedLanguage);
      frame->setDescription(TagLib::String());
      frame->setText(FromUtf8(utf8Text));
      tag.addFrame(frame);
      return frame;
    }
    case ID3v2Field::Lyrics: {
      auto* frame = new TagLib::ID3v2::UnsynchronizedLyricsFrame(TagLib::String::Latin1);
      frame->setLanguage(kDescribedLanguage);
      frame->setDescription(TagLib::String());
      frame->setText(FromUtf8(utf8Text));
      tag.addFrame(frame);
      return frame;
    }
    default: return AddTextFrame(tag, SingleFrameId(field), utf8Text);
  }
}

bool RemoveCommentFrames(Tag& tag, bool all) {
  // A copy, as removing changes the tag's list.
  const std::vector<Frame*> comments(tag.frameList("COMM").begin(), tag.frameList("COMM").end());
  bool removed = false;
  for (Frame* frame : comments) {
    const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
    if (all || (comment && comment->description().isEmpty())) {
      tag.removeFrame(frame);
      removed = true;
    }
  }
  return removed;
}

bool HasLyricsFrame(const Tag& tag) { return !tag.frameList("USLT").isEmpty(); }

bool HasPictureFrame(const Tag& tag) {
  for (const Frame* frame : tag.frameList("APIC")) {
    const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
    if (picture && !picture->picture().isEmpty()) return true;
  }
  return false;
}

}  // namespace virelo
