// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/batch_journal.h"

#include "operations/operation_context.h"

namespace virelo {

// Clears the journal and detaches it from ctx, so work done meanwhile records nothing; the
// destructor reattaches it.
UnrecordedBatch::UnrecordedBatch(OperationContext& ctx) : ctx_(ctx), journal_(ctx.journal) {
  if (journal_ != nullptr) journal_->clear();
  ctx_.journal = nullptr;
}

UnrecordedBatch::~UnrecordedBatch() { ctx_.journal = journal_; }

}  // namespace virelo
