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

// The lyrics of the file of a row of the ID3v2.x list, as the Lyrics page shows them;
// empty when the row is no row of the list or its file holds none.
std::string RowLyrics(const Workspace& ws, int row);

// One file: the text without its trailing white space, its lines ended by CR LF, replaces
// the file's lyrics; an empty result removes them. The times are kept when "bTime" is set.
void WriteLyricsFile(OperationContext& ctx, BatchFile& file, const std::string& text);

// The text with every line end (LF, CR LF or a lone CR) written as CR LF, the line end
// lyrics frames hold.
std::string WithCrLfLineEnds(const std::string& text);

// The text without trailing spaces, tabs, carriage returns and line feeds.
std::string WithoutTrailingWhiteSpace(const std::string& text);

}  // namespace virelo
