// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "formats/name_tagger.h"
#include "operations/batch_frame.h"
#include "operations/batch_plan.h"
#include "operations/operation_context.h"

namespace virelo {

// Write Tags, the command on every tab: on tab 0 the ID3v1.1 tags, on tab 1 the ID3v2
// tags of the selected files, from the editor page ("Mass Tagged") or, when a format is
// in use, from the files' own names and folders (TagFromFormats); on tab 2 the lyrics.
// Holds the ready flag and puts the current folder back at the end. Returns what the
// batch did (nothing when another operation runs).
BatchOutcome WriteTags(OperationContext& ctx);

// The editor batch: WriteEditorFields on every selected file.
BatchOutcome MassTag(OperationContext& ctx);
// The format batch: TagFileFromFormats on every selected file, with one worker that
// holds copies of the formats in use. A format with a placeholder tagging cannot write
// ("<Genre>") is reported once by "Error in custom format tagging" and no file is
// visited (the outcome is `refused`).
BatchOutcome TagFromFormats(OperationContext& ctx);
// The status word of the format batch for the formats in use.
std::string_view TagFromFormatsWord(const FormatsInUse& formats);

// One file of the format batch, in this order: the editor's ticked fields, then the
// values cut from the file name, then those cut from the folder names (so a field both
// formats supply ends with the folder's value). The file's times are kept when "bTime" is
// set. It edits through the batch's open of the file, which the refresh then reads.
// A file whose name (or folder path) the format in use does not fit is left as it was:
// FileRefused "The file name does not match the format" (or "The folder names do not
// match the directory format"), so the batch does not count it. With a plan (a preview) the
// same refusals hold, and the fields that would change go into the plan; nothing is written.
void TagFileFromFormats(OperationContext& ctx, BatchFile& file, NameTagger& worker, FilePlan* plan = nullptr);

// The preview of Write Tags: for each selected file the fields of the current tab's tag
// that the run would change ("ID3v2 Title: Old → New"), from the editor page or the
// formats in use, with the refusals the run would give; nothing is written. On the Lyrics
// tab every selected file with "Write the lyrics". A format tagging cannot write gives the
// run's message and a refused plan.
BatchPlan PlanWriteTags(OperationContext& ctx);

// One file written from the editor page of the current tab (a file without an ID3v1.1
// tag gets an empty one on tab 0), keeping the times when "bTime" is set. Also used when
// the lists commit an edited row. It edits through the batch's open of the file, which
// the refresh then reads.
void WriteEditorFields(OperationContext& ctx, BatchFile& file);

// One field of one file, when its check box on the current tab's page is enabled and
// checked: on tab 0 by the field's ID3v1.1 writer, on tab 1 in a tag edit of its own
// (an empty text removes the field; for the comment only the comments with an empty
// description). Nothing on tab 2.
void WriteEditorField(OperationContext& ctx, const std::string& path, TagField field);

}  // namespace virelo
