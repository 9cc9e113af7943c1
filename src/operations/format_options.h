// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "formats/active_formats.h"
#include "operations/operation_context.h"
#include "settings/settings.h"

namespace virelo {

// What the format options sheet works on: copies of the main window's formats and rename
// options, handed back changed when the sheet ends with OK.
struct FormatOptionsValues {
  // The selected texts, parsed formats and stored lists of both kinds. The sheet's format
  // boxes start with the entry the selection indexes (empty when there is none).
  ActiveFormats formats;
  // The rename options.
  RenameOptions renameOptions;
  // The folder the "Use Folder" picker starts in; the sheet hands back the folder last
  // chosen there, so a caller may keep it for the next time.
  std::string lastFolder;
};

// The sheet's starting values from the main window's formats and settings.
FormatOptionsValues FormatOptionsFrom(const ActiveFormats& active, const CustomFormatSettings& stored,
                                      const std::string& lastFolder);

// Takes over the values of a sheet that ended with OK, in this order: the fields the old
// active formats took from the current editor page are given back (enabled and ticked);
// the filename format and its list become the sheet's; the rename options are copied into
// `stored`; the fields of the new filename format are taken away when "Use Filename
// Format" is ticked (ctx.formats.useFilenameFormat); the directory format and its list
// become the sheet's and its fields are taken away when "Use Directory Format" is ticked.
// `active` and ctx.formats then hold the same parsed formats. While either box is ticked
// the current editor page then runs "None" (UntickAllFields).
void TakeOverFormatOptions(OperationContext& ctx, ActiveFormats& active, CustomFormatSettings& stored,
                           const FormatOptionsValues& result);

}  // namespace virelo
