// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/formats_in_use.h"

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "operations/field_enabling.h"

namespace virelo {

// The parser reports a rejected text itself. The flag, the parsed format and the disabled fields
// are set only after Parse succeeds, so a rejected text leaves ctx.formats and the page as they
// were.
bool UseFilenameFormat(OperationContext& ctx, const std::string& text) {
  FilenameFormatParser parse(text, ctx.reporter);
  if (!parse.Parse()) return false;
  ctx.formats.useFilenameFormat = true;
  ctx.formats.fileFormat = parse.parsed;
  DisableFilenameFormatFields(ctx.editor, ctx.currentTab, parse.parsed);
  return true;
}

// Works as UseFilenameFormat does, with the directory parser, its flag and its fields.
bool UseDirFormat(OperationContext& ctx, const std::string& text) {
  DirFormatParser parse(text, ctx.reporter);
  if (!parse.Parse()) return false;
  ctx.formats.useDirFormat = true;
  ctx.formats.dirFormat = parse.parsed;
  DisableDirFormatFields(ctx.editor, ctx.currentTab, parse.parsed);
  return true;
}

// A format given as nullopt is skipped and counts as taken. A filename format already taken stays
// in use even when the directory format is then rejected.
bool UseFormats(OperationContext& ctx, const std::optional<std::string>& filenameFormat,
                const std::optional<std::string>& dirFormat) {
  if (filenameFormat && !UseFilenameFormat(ctx, *filenameFormat)) return false;
  return !dirFormat || UseDirFormat(ctx, *dirFormat);
}

}  // namespace virelo
