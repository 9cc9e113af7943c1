// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The options of building names from tags, as stored in the section "CustomFormat" (the
// comments name each value's key), edited on the format options sheet and handed to the
// name builders.
struct RenameOptions {
  bool padTrackNumbers = false;    // "bUseLZero": put leading text before small track numbers
  std::string padBelow10 = "0";    // "leadzero1": put before a track number from 1 to 9
  std::string padBelow100 = "0";   // "leadzero2": put before a track number from 10 to 99
  bool appendBitrate = false;      // "bappendbit": append the bitrate text to new file names
  bool appendChannelMode = false;  // "bappendmode": append the channel-mode text to new file names
  bool operator==(const RenameOptions&) const = default;
};

}  // namespace virelo
