// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "model/reporter.h"

namespace virelo {

// The rules of a list of stored formats as the user orders it: entries are unique without
// regard to letter case, new ones go to the top, and moving past an end wraps around.

// The first entry equal to `text` ignoring letter case, or -1.
int FindStoredFormat(const std::vector<std::string>& list, std::string_view text);

// Stores `text`: when no entry equals it (ignoring letter case) it is put at the top.
// Returns the index of the entry that holds it.
int StoreFormatText(std::vector<std::string>& list, const std::string& text);

// Parses `text` as a filename format (the parser shows its messages) and stores it when it
// is valid. `parsed` receives the parse result also on failure (then with empty lists).
// Returns the stored entry's index, or nothing when the text was rejected.
std::optional<int> StoreFilenameFormat(std::vector<std::string>& list, const std::string& text,
                                       ParsedFormat& parsed, Reporter& reporter);
// The same for a directory format; an empty text is a valid directory format.
std::optional<int> StoreDirFormat(std::vector<std::string>& list, const std::string& text,
                                  ParsedDirFormat& parsed, Reporter& reporter);

// Deletes entry `index`. Returns the entry to select afterwards: the one before the
// deleted one, the new first one when the first was deleted, or -1 when the list is empty
// or `index` named no entry (then nothing is deleted).
int DeleteStoredFormat(std::vector<std::string>& list, int index);

// Moves entry `index` one place up; the first entry moves to the end. Returns its new
// index (`index` itself when out of range).
int MoveStoredFormatUp(std::vector<std::string>& list, int index);
// Moves entry `index` one place down; the last entry moves to the top.
int MoveStoredFormatDown(std::vector<std::string>& list, int index);

}  // namespace virelo
