// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/correct_case_of_tags.h"

#include "operations/batch_frame.h"
#include "operations/operation_settings.h"
#include "operations/status_words.h"
#include "textcase/correct_tag_case.h"

namespace virelo {

void CorrectCaseOfTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  const CaseSettings settings = CaseSettingsOf(ctx.settings);
  Workspace& ws = ctx.workspace;
  RunBatch(ctx, kStatusCorrectedCase, [&](const BatchItem& item) {
    // item.row is a row of the current list, so it indexes id3v1Rows on the ID3v1 list and
    // id3v2Rows otherwise. Each branch passes that row's record and the keep-times switch to
    // CorrectTagCase.
    const auto index = static_cast<std::size_t>(item.row);
    if (ctx.currentList() == ListKind::v1) {
      CorrectTagCase(item.file->ForEdit(), *ws.id3v1Rows[index], settings, ctx.keepTimes());
    } else {
      CorrectTagCase(item.file->ForEdit(), *ws.id3v2Rows[index], settings, ctx.keepTimes());
    }
  });
}

}  // namespace virelo
