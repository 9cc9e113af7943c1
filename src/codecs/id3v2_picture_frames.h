// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>

#include <vector>

#include "codecs/id3v2_picture.h"

namespace virelo {

// The picture an "APIC" frame holds.
ID3v2Picture PictureOfFrame(const TagLib::ID3v2::AttachedPictureFrame& frame);

// Every picture of a tag that TagLib could decode, in the tag's order.
std::vector<ID3v2Picture> PicturesOfTag(const TagLib::ID3v2::Tag& tag);

}  // namespace virelo
