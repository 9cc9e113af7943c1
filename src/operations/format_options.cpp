// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/format_options.h"

#include "operations/field_enabling.h"
#include "operations/field_ticks.h"

namespace virelo {

namespace {

// Copies only the four filename-format members, leaving the directory-format members as they were.
void TakeOverFileFormat(ActiveFormats& active, const ActiveFormats& result) {
  active.filenameFormat = result.filenameFormat;
  active.activeFileFormat = result.activeFileFormat;
  active.fileFormats = result.fileFormats;
  active.selectedFileFormat = result.selectedFileFormat;
}

void TakeOverDirFormat(ActiveFormats& active, const ActiveFormats& result) {
  active.dirFormat = result.dirFormat;
  active.activeDirFormat = result.activeDirFormat;
  active.dirFormats = result.dirFormats;
  active.selectedDirFormat = result.selectedDirFormat;
}

}  // namespace

FormatOptionsValues FormatOptionsFrom(const ActiveFormats& active, const CustomFormatSettings& stored,
                                      const std::string& lastFolder) {
  FormatOptionsValues values;
  // The dialog starts from a copy of all active formats and the stored rename options.
  values.formats = active;
  values.renameOptions = stored.renameOptions;
  values.lastFolder = lastFolder;
  return values;
}

void TakeOverFormatOptions(OperationContext& ctx, ActiveFormats& active, CustomFormatSettings& stored,
                           const FormatOptionsValues& result) {
  const Tab tab = ctx.currentTab;
  // Fields the old formats disabled are enabled first. This must run before the formats are
  // replaced, or fields of a format no longer in use would stay disabled and unchecked.
  EnableFilenameFormatFields(ctx.editor, tab, ctx.formats.fileFormat);
  EnableDirFormatFields(ctx.editor, tab, ctx.formats.dirFormat);

  TakeOverFileFormat(active, result.formats);
  ctx.formats.fileFormat = active.activeFileFormat;
  stored.renameOptions = result.renameOptions;
  // Only a format in use disables the fields it fills, which also unticks them.
  if (ctx.formats.useFilenameFormat) DisableFilenameFormatFields(ctx.editor, tab, ctx.formats.fileFormat);

  TakeOverDirFormat(active, result.formats);
  ctx.formats.dirFormat = active.activeDirFormat;
  if (ctx.formats.useDirFormat) DisableDirFormatFields(ctx.editor, tab, ctx.formats.dirFormat);

  // When a format is in use, the fields still enabled are unticked too, so every field of the page
  // ends unticked.
  if (ctx.formats.useFilenameFormat || ctx.formats.useDirFormat) UntickAllFields(ctx.editor, tab);
}

}  // namespace virelo
