// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one ID3v2 field and then the ID3v1 tag of a file made from one input, and checks
// that nothing else changed. The input's first byte chooses the field, the second the
// length of the new text, the bytes behind give the text and then the file itself (an
// ID3v2 tag and audio). After the ID3v2 write the file is either byte for byte the same
// (a refused write) or every frame the write does not concern is stored as before, in the
// same order, every byte behind the tag is unchanged and the new text reads back. The
// ID3v1 write then leaves the ID3v2 tag alone and its title reads back. A failed check
// aborts.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "codecs/id3v2_frame_map.h"
#include "codecs/id3v2_frame_split.h"
#include "codecs/id3v2_stored_tag.h"
#include "platform/file_error.h"

namespace {

using virelo::ID3v2Field;
using virelo::fuzz::FuzzFilePath;
using virelo::fuzz::ReadAll;
using virelo::fuzz::WriteAll;

// Aborts, naming the check that failed.
#define Check(condition) CheckAt(condition, #condition, __LINE__)

void CheckAt(bool condition, const char* text, int line) {
  if (condition) return;
  std::fprintf(stderr, "id3v2_write_fuzzer.cpp:%d: check failed: %s\n", line, text);
  abort();
}

// Pieces of text the new value is made of: Latin letters, and letters that need UTF-16
// in an ID3v2.3 tag. The first one is always a letter, so that no genre number is written.
const std::array<const char*, 16> kPieces = {"a", "B", "c", "D", "e", "F", " ", "1", "2", "/",
                                             "\xC3\xA9", "\xC3\xBC", "\xC5\xBC", "\xE4\xB8\xAD", "x", "Y"};

std::string NewText(const std::uint8_t* data, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += i == 0 ? (data[i] % 2 ? "Q" : "\xC3\xA9") : kPieces[data[i] % 16];
  return text;
}

virelo::ID3v2Location LocationOf(const std::string& file) {
  const TagLib::ByteVector head(file.data(), static_cast<unsigned>(std::min<std::size_t>(file.size(), 10)));
  return virelo::LocateID3v2Tag(head, static_cast<std::int64_t>(file.size()));
}

std::int64_t TagSize(const std::string& file) { return LocationOf(file).size; }

virelo::SplitTag SplitOf(const std::string& file) {
  const auto size = static_cast<unsigned>(TagSize(file));
  return virelo::SplitID3v2Tag(TagLib::ByteVector(file.data(), size));
}

// The frames the write of `field` may change or drop: the field's frames (a new artist
// replaces only "TPE1"; of the comments only those without a description are replaced,
// all are left out here), frames without data, and frames TagLib gives another name
// (ID3v2.2 names padded to four bytes, "TRDC"), which may be the field's.
bool Concerned(const virelo::StoredFrame& frame, ID3v2Field field, bool clearing) {
  if (frame.empty()) return true;
  const std::string id(frame.bytes.data(), 4);
  if (id[3] == '\0' || id == "TRDC") return true;
  if (field == ID3v2Field::Artist && !clearing) return id == "TPE1";
  const std::vector<std::string> ids = virelo::FieldFrameIds(field);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A tag whose padding is large is split from its first bytes only: where such a split
// says it is complete, it found what the split of the whole tag finds (what lies in the
// padding behind the bytes given aside).
void CheckPrefixSplits(const std::string& file) {
  if (!LocationOf(file).supported()) return;
  const auto size = static_cast<unsigned>(TagSize(file));
  const TagLib::ByteVector whole(file.data(), size);
  const virelo::SplitTag full = virelo::SplitID3v2Tag(whole);
  // A tag the file's end cuts short is split whole, with a doubt.
  const std::uint64_t declared = 10 + ((std::uint64_t{whole.toUInt(6, 4, true)} & 0x7F000000) >> 3 |
                                       (whole.toUInt(6, 4, true) & 0x7F0000) >> 2 |
                                       (whole.toUInt(6, 4, true) & 0x7F00) >> 1 | (whole.toUInt(6, 4, true) & 0x7F));
  if (declared > size) return;
  for (unsigned cut : {size / 2, size / 3, size - size / 8, size - 1}) {
    if (cut >= size) continue;
    const virelo::SplitTag part = virelo::SplitID3v2Tag(whole.mid(0, cut), true);
    if (part.incomplete) continue;
    Check(part.frames.size() == full.frames.size());
    for (std::size_t i = 0; i < part.frames.size(); ++i) {
      Check(part.frames[i].bytes == full.frames[i].bytes);
      Check(part.frames[i].parseBytes == full.frames[i].parseBytes);
    }
    if (part.doubt.empty()) {
      Check(part.paddingStart == full.paddingStart);
    } else {
      Check(part.doubt == full.doubt);
    }
  }
}

void CheckID3v2Write(const std::string& before, const std::string& after, ID3v2Field field,
                     const std::string& text) {
  const std::int64_t oldSize = TagSize(before);
  const std::int64_t newSize = TagSize(after);
  Check(before.compare(static_cast<std::size_t>(oldSize), std::string::npos, after,
                       static_cast<std::size_t>(newSize), std::string::npos) == 0);
  const virelo::SplitTag old = SplitOf(before);
  const virelo::SplitTag written = SplitOf(after);
  // A write that changes nothing (clearing a field the tag lacks) writes nothing, also to
  // a tag it could not write.
  if (newSize > 0 && after != before) Check(written.doubt.empty());
  // An ID3v2.2 tag is written anew as ID3v2.3; its frames cannot stay as stored.
  if (oldSize > 0 && old.version != 2) {
    auto next = written.frames.begin();
    for (const virelo::StoredFrame& frame : old.frames) {
      if (Concerned(frame, field, text.empty())) continue;
      next = std::find_if(next, written.frames.end(),
                          [&](const virelo::StoredFrame& w) { return w.bytes == frame.bytes; });
      Check(next != written.frames.end());
      ++next;
    }
  }
  virelo::ID3v2TagEdit again(FuzzFilePath());
  if (!text.empty() || field != ID3v2Field::Comment) Check(again.GetField(field) == text);
}

void CheckID3v1Write(const std::string& before, const std::string& after, const std::string& title) {
  const auto tagSize = static_cast<std::size_t>(TagSize(before));
  Check(after.compare(0, tagSize, before, 0, tagSize) == 0);
  Check(virelo::ID3v1File::Read(FuzzFilePath()).title == title);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto field = static_cast<ID3v2Field>(data[0] % 8);
  const std::size_t textLength = std::min<std::size_t>(data[1] % 24, size - 2);
  const std::string text = NewText(data + 2, textLength);
  const std::size_t fileStart = 2 + textLength;
  const std::string& path = FuzzFilePath();
  const std::string original(reinterpret_cast<const char*>(data) + fileStart, size - fileStart);
  WriteAll(path, original);
  CheckPrefixSplits(original);

  try {
    virelo::ID3v2TagEdit edit(path);
    edit.SetID3v2Field(field, text);
    edit.Update();
  } catch (const virelo::ID3v2Error&) {
    Check(ReadAll(path) == original);
    return 0;
  } catch (const virelo::FileError&) {
    Check(ReadAll(path) == original);
    return 0;
  }
  const std::string afterID3v2 = ReadAll(path);
  CheckID3v2Write(original, afterID3v2, field, text);

  const std::string title = "Fuzz " + std::to_string(textLength);
  try {
    virelo::ID3v1TagEdit edit(path);
    edit.tag().AddEmpty();
    edit.tag().SetTitle(title);
    edit.Update();
  } catch (const virelo::FileError&) {
    Check(ReadAll(path) == afterID3v2);
    return 0;
  }
  CheckID3v1Write(afterID3v2, ReadAll(path), title);
  return 0;
}
