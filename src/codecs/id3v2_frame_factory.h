// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>

#include "codecs/taglib_frame_header.h"

namespace virelo {

// The frame factory for every ID3v2 tag the program reads. TagLib's own factory turns the
// frames of older tags into their ID3v2.4 form while it reads them: "TYER" becomes "TDRC"
// (merged with "TDAT" and "TIME"), "TDAT", "TIME", "TRDA", "TSIZ", "EQUA" and "RVAD" are
// dropped on the next save, and every "TCON" text such as "(17)" is rewritten ("17").
// Tags are written back in their own version, so none of that is wanted: this factory
// keeps ID3v2.3 and ID3v2.4 frames exactly as stored, gives ID3v2.2 frames their ID3v2.3
// names (an ID3v2.2 tag is written back as ID3v2.3), and keeps genre texts as stored.
class StoredFrameFactory final : public TagLib::ID3v2::FrameFactory {
 public:
  static const StoredFrameFactory* instance();

  // Call on every frame this factory made, before it joins a tag: genre frames are parsed
  // under a stand-in name (so that TagLib leaves their text alone) and get their real name
  // back here.
  static void RestoreGenreName(TagLib::ID3v2::Frame* frame);

 protected:
  bool updateFrame(FrameHeaderAccess::Header* header) const override;
};

}  // namespace virelo
