// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/records.h"
#include "platform/file.h"
#include "textcase/case_settings.h"

namespace virelo {

// Corrects the letter case of one file's tag, starting from the texts of its record.
// With `keepTimes` ("bTime") the file gets its modification time back afterwards.
// Raise FileError (or the ID3v2 layer's errors) on failure; the batch records them.

// ID3v1.1: the file gets an empty tag when it has none, then title, artist, album and
// comment are written corrected, in this order; year, track and genre stay. In
// ISO-8859-1 a letter whose capital it cannot store ("ÿ", "µ") keeps its case instead of
// becoming "?". In another ID3v1 code page a corrected text with a character the code page
// cannot hold raises FileRefused and nothing is written. The ID3v2 tag is not touched.
void CorrectTagCase(const std::string& path, const ID3v1Record& record,
                    const CaseSettings& settings, bool keepTimes);

// The highest character a case change of an ID3v1.1 text may produce (CaseCorrector): in
// ISO-8859-1 kLatin1Characters, so that no letter becomes one the tag cannot store; in
// another code page any, and what the code page cannot hold is refused when written.
char32_t ID3v1CaseLimit();

// ID3v2: title, artist, album, year, comment, genre and track are corrected in one tag
// edit and written back once. A field whose corrected text is empty keeps its frames;
// when no field changes, the file is not written at all.
void CorrectTagCase(const std::string& path, const ID3v2Record& record,
                    const CaseSettings& settings, bool keepTimes);

// The same for a file opened for editing (File::openForEdit), which the edits borrow:
// after a rewrite through a copy it holds the new file.
void CorrectTagCase(File& file, const ID3v1Record& record, const CaseSettings& settings, bool keepTimes);
void CorrectTagCase(File& file, const ID3v2Record& record, const CaseSettings& settings, bool keepTimes);

}  // namespace virelo
