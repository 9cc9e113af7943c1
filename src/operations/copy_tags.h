// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/records.h"
#include "operations/batch_file.h"
#include "operations/operation_context.h"
#include "settings/value_encodings.h"

namespace virelo {

// Which way a copy goes.
enum class CopyDirection { v1ToV2 = 1, v2ToV1 = 2 };

// Shown before a copy when "bpromptcopy" is set (the GUI opens the preferences at their
// "Copy Tags" page, where the user may change the copy fields in the settings the
// context refers to). False cancels the copy: no file is touched.
using CopyPrompt = std::function<bool()>;

// "Copied Tags": copies the fields chosen by "arCopyTag" from one tag version into the
// other for every selected file, taking the texts of the file's rows as last read; the
// Status of a file with a kept field reads "OK: " and CopyFile's note. Without
// a prompt (the command-line tool) the copy runs at once.
void CopyTags(OperationContext& ctx, CopyDirection direction, const CopyPrompt& prompt = {});

// One file. A file without a tag of the source version is no source: it raises
// FileRefused with the reason "No ID3v1.1 Tag" or "No ID3v2.x Tag" and is not touched.
// v1 → v2: an empty text removes the field's frames (all comments for the
// comment), any other text replaces them, in one tag update; a field whose ID3v1.1 text
// is only what the ID3v1.1 tag keeps of its ID3v2 text ("Fairuz ?????" of "Fairuz فيروز",
// a text cut to the field's width, track "3" of "3/12") is kept as it is, and the note
// returned names it ("Title kept, the ID3v1.1 text is its ID3v1.1 rendering"; "" when
// no field was kept). v2 → v1: the file gets an
// ID3v1.1 tag when it has none; texts are cut to the field widths, a character the ID3v1
// code page cannot hold is written as "?" and the note names the field (RenderedFieldsNote),
// the track is the text's leading number ("3/12" gives 3), the genre is written only when
// the text is a genre name.
// The time-stamp rule applies. Fields written before a failure stay written.
// It edits through the batch's open of the file, which the refresh then reads.
std::string CopyFile(CopyDirection direction, BatchFile& file, const ID3v1Record& v1Row, const ID3v2Record& v2Row,
                     const FieldSwitches& fields, bool keepTimes);

// The note of a file whose ID3v1.1 texts were written with "?" for characters the ID3v1
// code page cannot hold: "Title, Artist written with "?" for what ISO-8859-1 cannot hold";
// "" when `rendered` (the fields' list column names) is empty.
std::string RenderedFieldsNote(const std::vector<std::string>& rendered);

// The track number a track text gives an ID3v1.1 tag: its leading decimal number, 0 when
// there is none; numbers outside 0..255 become 0 as the track writer stores them.
int TrackNumberOf(const std::string& trackText);

}  // namespace virelo
