// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "operations/batch_frame.h"
#include "operations/operation_context.h"

namespace virelo {

// Write Tags on the Lyrics tab: the Lyrics page's text into the ID3v2 tag of every
// selected file of the ID3v2.x list ("Tagged Lyrics"). Runs inside WriteTags, which
// holds the ready flag.
BatchOutcome TagLyrics(OperationContext& ctx);

// One file: the text without its trailing white space replaces the file's lyrics; an
// empty result removes them. The times are kept when "bTime" is set.
void WriteLyricsFile(OperationContext& ctx, const std::string& path, const std::string& text);

// The text without trailing spaces, tabs, carriage returns and line feeds.
std::string WithoutTrailingWhiteSpace(const std::string& text);

}  // namespace virelo
