// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/format_ticks.h"

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "operations/field_enabling.h"
#include "operations/field_ticks.h"

namespace virelo {

namespace {

constexpr FormatKind kBothKinds[] = {FormatKind::filename, FormatKind::directory};

bool& UseFlag(OperationContext& ctx, FormatKind kind) {
  return kind == FormatKind::filename ? ctx.formats.useFilenameFormat : ctx.formats.useDirFormat;
}

bool EitherTicked(const OperationContext& ctx) { return ctx.formats.useFilenameFormat || ctx.formats.useDirFormat; }

// Gives back (enabled and ticked) or takes away (disabled and unticked) the fields one of
// the two formats fills on the current page.
void SetFormatFields(OperationContext& ctx, FormatKind kind, bool takeAway) {
  const Tab tab = ctx.currentTab;
  if (kind == FormatKind::filename) {
    if (takeAway) {
      DisableFilenameFormatFields(ctx.editor, tab, ctx.formats.fileFormat);
    } else {
      EnableFilenameFormatFields(ctx.editor, tab, ctx.formats.fileFormat);
    }
  } else if (takeAway) {
    DisableDirFormatFields(ctx.editor, tab, ctx.formats.dirFormat);
  } else {
    EnableDirFormatFields(ctx.editor, tab, ctx.formats.dirFormat);
  }
}

// After a box or a format changed: the ticked formats' fields are taken away, and the
// page's fields are unticked while either format is in use.
void SettleFormatFields(OperationContext& ctx) {
  for (FormatKind kind : kBothKinds) {
    if (UseFlag(ctx, kind)) SetFormatFields(ctx, kind, true);
  }
  if (EitherTicked(ctx)) UntickAllFields(ctx.editor, ctx.currentTab);
}

void PageFieldsForFormats(OperationContext& ctx, bool giveBack) {
  if (!EitherTicked(ctx)) return;
  for (FormatKind kind : kBothKinds) {
    if (UseFlag(ctx, kind)) SetFormatFields(ctx, kind, !giveBack);
  }
  if (giveBack) {
    TickAllFields(ctx.editor, ctx.currentTab);
  } else {
    UntickAllFields(ctx.editor, ctx.currentTab);
  }
}

// Where the active formats keep one kind of format.
template <typename Parsed>
struct ActiveSlot {
  Parsed& parsed;
  std::string& text;
  int& selected;
};

// Parses the chosen text; when it is taken, the fields of the format it replaces come
// back and it becomes the format in use and the active one.
template <typename Parser, typename Parsed>
bool TakeChosen(OperationContext& ctx, FormatKind kind, const std::string& text, Parsed& inUse,
                ActiveSlot<Parsed> active, int index) {
  Parser parse(text, ctx.reporter);
  if (!parse.Parse()) return false;
  SetFormatFields(ctx, kind, false);
  inUse = active.parsed = parse.parsed;
  active.text = text;
  active.selected = index;
  return true;
}

}  // namespace

void SetUseFormat(OperationContext& ctx, FormatKind kind, bool ticked) {
  UseFlag(ctx, kind) = ticked;
  if (!ticked) {
    SetFormatFields(ctx, kind, false);
    TickAllFields(ctx.editor, ctx.currentTab);
  }
  SettleFormatFields(ctx);
}

bool ChooseFormat(OperationContext& ctx, ActiveFormats& active, FormatKind kind, int index, const std::string& text) {
  const bool taken = kind == FormatKind::filename
                         ? TakeChosen<FilenameFormatParser>(ctx, kind, text, ctx.formats.fileFormat,
                                                    {active.activeFileFormat, active.filenameFormat, active.selectedFileFormat}, index)
                         : TakeChosen<DirFormatParser>(ctx, kind, text, ctx.formats.dirFormat,
                                                       {active.activeDirFormat, active.dirFormat, active.selectedDirFormat}, index);
  if (taken) SettleFormatFields(ctx);
  return taken;
}

void GiveBackFormatFields(OperationContext& ctx) { PageFieldsForFormats(ctx, true); }

void TakeAwayFormatFields(OperationContext& ctx) { PageFieldsForFormats(ctx, false); }

}  // namespace virelo
