// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/file_outcome.h"
#include "operations/batch_frame.h"
#include "operations/operation_context.h"

namespace virelo {

// What a batch would do to one selected file.
struct PlannedFile {
  int row = 0;                       // its row in the current list
  std::string path;                  // where it is now
  std::string newPath;               // where it would be afterwards
  std::vector<std::string> changes;  // one line per change (FilePlan); none: no change
  FileOutcome outcome;               // the Status the run would give it: OK, or why it is refused
};

// The preview of a batch: every selected file in the order the run visits them.
struct BatchPlan {
  std::vector<PlannedFile> files;
  // The command's values do not suit it: the run would show its message and visit no
  // file (the preview shows the same message).
  bool refused = false;

  int RefusedCount() const;   // files the run would refuse or fail
  int ChangingCount() const;  // files the run would change
};

// Runs a batch's own work step on every selected row as a preview: the step gets a
// FilePlan (BatchItem::plan), checks and computes as in the run and writes nothing. The
// files' records are read first where the load left them to the batch, as the run reads
// them; the rows' Status, the progress and the status line stay as they are. A step that
// raises records the Status the run would give that file; what its earlier steps would
// have done stays in the file's changes, as it would on disk.
BatchPlan PlanBatch(OperationContext& ctx, const BatchStep& work);

// The preview of a command that has no finer one: every selected file with the action
// the run would take on it ("Remove the ID3v2 tag").
BatchPlan PlanListing(OperationContext& ctx, const std::string& action);

}  // namespace virelo
