// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "model/reporter.h"
#include "settings/settings.h"

namespace virelo {

// The formats the program works with, made from the stored settings: the selected texts
// with their parsed forms, and the stored lists holding only formats that parse.
struct ActiveFormats {
  std::string filenameFormat;  // the selected filename format's text
  ParsedFormat activeFileFormat;
  std::vector<std::string> fileFormats;
  int selectedFileFormat = -1;  // the entry of fileFormats equal to filenameFormat, or -1

  std::string dirFormat;  // the selected directory format's text
  ParsedDirFormat activeDirFormat;
  std::vector<std::string> dirFormats;
  int selectedDirFormat = -1;  // the entry of dirFormats equal to dirFormat, or -1
};

// Parses the stored format texts in the order they are read (selected filename format,
// stored filename formats, selected directory format, stored directory formats); the
// parsers show their messages for a rejected text. An empty or rejected selected format
// becomes its default; a list never stored becomes the default format alone; rejected list
// entries are dropped. A selection is the first entry equal to its text, ignoring letter
// case.
ActiveFormats LoadActiveFormats(const CustomFormatSettings& stored, Reporter& reporter);

// Writes the active formats back into the stored settings, as they stand after the start
// and are saved at exit: the lists hold only valid formats; a selected text is the list
// entry it matches, or the active text itself when it matches none, so that a valid format
// that is not in its list survives a save.
void StoreActiveFormats(const ActiveFormats& active, CustomFormatSettings& stored);

}  // namespace virelo
