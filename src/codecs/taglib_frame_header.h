// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2frame.h>

namespace virelo {

// TagLib keeps the header of an ID3v2 frame (its name, version and flags) protected and
// lets only its own tag and factory touch it. Rendering a tag frame by frame, and a frame
// factory of our own, need it too; this class opens it up and is never instantiated.
class FrameHeaderAccess : private TagLib::ID3v2::Frame {
 public:
  using Header = TagLib::ID3v2::Frame::Header;

  FrameHeaderAccess() = delete;

  static Header* Of(const TagLib::ID3v2::Frame* frame) {
    // A pointer to the protected member, taken through this derived class, may be used
    // on any frame.
    return (frame->*(&FrameHeaderAccess::header))();
  }
};

}  // namespace virelo
