// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operation frame: what every batch operation on the selected files works with.
//
// A caller (the main window, or virelo-cli's main) owns one OperationContext next to its
// Workspace and fills it before each command: the current tab, the selected rows of the
// current list, the editor values with their "enabled and checked" flags, the active
// formats. The settings and the reporter are borrowed for the context's life; a view that
// wants to repaint only the rows an operation touched sets `changes` (ListChanges).
//
// How an operation is built on the frame (see batch_frame.h and list_rows.h):
//
//   void DoSomething(OperationContext& ctx) {
//     ReadyGuard guard(ctx);                 // the ready flag: nothing when busy
//     if (!guard.acquired()) return;
//     CurrentFolderKeeper folder(ctx);       // only for the operations that restore it
//     RunBatch(ctx, kStatusSomething, [&](const BatchItem& item) {
//       const FileTimes times = ReadTimes(item.path);   // the time-stamp rule
//       MakeWritable(item.path);
//       ... change the file ...
//       RestoreTimesIfKept(ctx, item.path, times);
//     });                                    // refreshes both rows, steps the progress
//   }
//
// RunBatch takes care of the status line and progress, the "No items were selected!"
// message, resetting each file's error record and recording a failure (a FileError's
// cause, or errno for any other exception) without stopping the batch. Operations that do
// not refresh their rows (renames update the path record instead) pass their own
// success step to RunBatch.

#include <array>
#include <string>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "formats/parsed_format.h"
#include "model/list_changes.h"
#include "model/list_columns.h"
#include "model/reporter.h"
#include "model/tag_field.h"
#include "model/workspace.h"
#include "operations/tab.h"
#include "operations/tagging_roots.h"
#include "settings/settings.h"

namespace virelo {

class BatchJournal;
class RowsToRead;

// One field of an editor page: its text and the state of its check box. Writers write a
// field only when its box is enabled and checked; a format that supplies the field
// disables and unchecks the box.
struct EditorField {
  std::string text;
  bool enabled = true;
  bool checked = false;
  // Several files are selected and hold different values here; the user typed none. The
  // field is shown empty and no write touches it (operations/differing_fields.h).
  bool differs = false;
  bool writes() const { return enabled && checked && !differs; }
};

// The seven fields of one tag page, indexed by TagField (Title, Artist, Album, Year,
// Comment, Genre, Track: the order in which the writers run).
struct EditorPage {
  std::array<EditorField, 7> fields;
  EditorField& operator[](TagField field) { return fields[field]; }
  const EditorField& operator[](TagField field) const { return fields[field]; }
};

// What the editor pages hold when a command starts.
struct EditorValues {
  // The ID3v1.1 page. Genre and Track are written from the two numbers below; the
  // texts of those two fields are not used for writing.
  EditorPage id3v1;
  int id3v1Genre = 12;  // genre number; -1 leaves a file's genre unchanged
  int id3v1Track = 0;   // 0 to 255
  // The ID3v2.x page: all seven fields are texts.
  EditorPage id3v2;
  // The Lyrics page, its lines ended as typed or read (the writer ends them with CR LF).
  std::string lyrics;
};

// The parsed formats in use for this command (a different thing from the stored ActiveFormats
// of the formats layer) and whether "Use Filename Format" / "Use Directory Format" are ticked.
struct FormatsInUse {
  bool useFilenameFormat = false;
  ParsedFormat fileFormat;
  bool useDirFormat = false;
  ParsedDirFormat dirFormat;
};

// The progress of the running operation and what the status line shows.
struct ProgressState {
  std::string operation;  // status word; "&&" stands for one "&" on screen
  int total = 0;            // files announced
  int done = 0;             // files completed
  int barPosition = 0;        // progress bar position, 0 to total
  std::string percentText;      // the percentage text beside the bar ("" when idle)
  std::string statusLine;   // the last status line shown
};

// The caption of the status line shows "&&" as one "&" (a status word such as
// "Tagged using Filename && Directory Format"); this is the text a reader sees.
std::string DisplayedStatusLine(const std::string& statusLine);

struct OperationContext {
  OperationContext(Workspace& ws, const Settings& s, Reporter& r) : workspace(ws), settings(s), reporter(r) {}

  Workspace& workspace;
  const Settings& settings;
  Reporter& reporter;
  // Hears which rows of which list changed or went away; progress goes to the reporter.
  ListChanges* changes = &QuietListChanges();

  Tab currentTab = Tab::id3v1;
  std::vector<int> selectedRows;  // rows of the current list (indexes into its view array)
  EditorValues editor;
  FormatsInUse formats;
  // Where a directory format's levels start for each file (the loaded folder by default).
  TaggingRoots taggingRoots;

  // The files loaded by name only whose records a batch reads before its work step
  // (virelo-cli); null when the load read every file (the window).
  RowsToRead* rowsToRead = nullptr;

  // Records each batch so that it can be taken back (the window's undo); null: no record.
  BatchJournal* journal = nullptr;

  bool ready = true;  // false while an operation runs
  // Set when the disk did not confirm a batch's writes (their flush failed): the files hold
  // the new tags, but a crash could still lose them, so the command has not succeeded.
  bool writesUnconfirmed = false;
  ProgressState progress;

  ListKind currentList() const { return currentTab == Tab::id3v1 ? ListKind::v1 : ListKind::v2; }
  ListKind otherList() const { return currentTab == Tab::id3v1 ? ListKind::v2 : ListKind::v1; }
  // "bTime": put the modification time back after changing a file.
  bool keepTimes() const { return settings.preferences.keepFileTimes; }
};

}  // namespace virelo
