// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/tag_fields.h"
#include "operations/write_tags.h"

#include <functional>

#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "formats/format_messages.h"
#include "formats/id3v1_text_field.h"
#include "formats/tag_field_sink.h"
#include "operations/batch_plan.h"
#include "operations/format_suitability.h"
#include "operations/lyrics_tagging.h"
#include "operations/status_words.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The order in which the editor fields are written.
constexpr TagField kWriteOrder[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear,
                                    kFieldComment, kFieldGenre, kFieldTrack};

void SetID3v1Field(const EditorValues& editor, ID3v1Tag& tag, TagField field) {
  const std::string& text = editor.id3v1[field].text;
  if (SetID3v1TextOrRefuse(tag, field, text)) return;
  if (field == kFieldGenre) tag.SetGenre(editor.id3v1Genre);
  if (field == kFieldTrack) tag.SetTrack(editor.id3v1Track);
}

// The ticked fields of the ID3v1.1 page, in the write order.
void SetTickedID3v1Values(const EditorValues& editor, ID3v1Tag& tag) {
  for (TagField field : kWriteOrder) {
    if (editor.id3v1[field].writes()) SetID3v1Field(editor, tag, field);
  }
}

// The ticked fields of the ID3v2.x page, in the write order.
void SetTickedID3v2Fields(const EditorPage& page, ID3v2TagEdit& tag) {
  for (TagField field : kWriteOrder) {
    if (page[field].writes()) tag.SetID3v2Field(ID3v2FieldOf(field), page[field].text);
  }
}

// The editor's ticked fields of the ID3v2.x page, all in one tag edit: the file ends as one
// edit per field would leave it, but is rewritten once, and a failure leaves the tag as it
// was instead of half-written.
void WriteTickedFields(OperationContext& ctx, BatchFile& file) {
  if (ctx.currentTab != Tab::id3v2) return;
  const EditorPage& page = ctx.editor.id3v2;
  bool anyTicked = false;
  for (TagField field : kWriteOrder) anyTicked = anyTicked || page[field].writes();
  if (!anyTicked) return;
  ID3v2TagEdit tag(file.ForEdit());
  SetTickedID3v2Fields(page, tag);
  tag.Update();
}

// The ID3v1.1 tag of the format batch: the editor's ticked fields, then the values cut
// from the file name, then those cut from the folder names.
void TagID3v1FromFormats(const OperationContext& ctx, NameTagger& worker, ID3v1Tag& tag) {
  SetTickedID3v1Values(ctx.editor, tag);
  if (ctx.formats.useFilenameFormat) worker.TagID3v1(NameSource::filename, tag);
  if (ctx.formats.useDirFormat) worker.TagID3v1(NameSource::folders, tag);
}

TagTexts ID3v2TextsOf(const ID3v2TagEdit& edit) {
  TagTexts texts;
  texts.title = edit.GetField(ID3v2Field::Title);
  texts.artist = edit.GetField(ID3v2Field::Artist);
  texts.album = edit.GetField(ID3v2Field::Album);
  texts.year = edit.GetField(ID3v2Field::Year);
  texts.comment = edit.GetField(ID3v2Field::Comment);
  texts.track = edit.GetField(ID3v2Field::Track);
  texts.genre = edit.GetField(ID3v2Field::Genre);
  return texts;
}

// The preview of the tag edits of Write Tags on the ID3v1.1 or ID3v2 tab: the tag is read
// through the batch's open and changed in memory by the same setters as in the run (the
// editor's ticked fields, then, with a worker, the values cut from the names), and the
// fields that would change go into the plan. Nothing is written.
void PlanTagEdits(const OperationContext& ctx, BatchFile& file, NameTagger* worker, FilePlan& plan) {
  if (ctx.currentTab == Tab::id3v1) {
    if (!HasMp3Extension(file.path())) return;
    ID3v1Tag tag = ID3v1Tag::ReadFrom(file.ForEdit());
    const ID3v1Values before = tag.Values();
    tag.AddEmpty();
    if (worker != nullptr) {
      TagID3v1FromFormats(ctx, *worker, tag);
    } else {
      SetTickedID3v1Values(ctx.editor, tag);
    }
    if (before.noTag != 0) plan.Act("Add an ID3v1.1 tag");
    plan.ChangeFields("ID3v1.1", before, tag.Values());
    return;
  }
  if (ctx.currentTab != Tab::id3v2) return;
  ID3v2TagEdit edit(file.ForEdit());
  const TagTexts before = ID3v2TextsOf(edit);
  SetTickedID3v2Fields(ctx.editor.id3v2, edit);
  if (worker != nullptr) {
    ID3v2FieldSink sink(edit);
    if (ctx.formats.useFilenameFormat) worker->TagFrom(NameSource::filename, sink);
    if (ctx.formats.useDirFormat) worker->TagFrom(NameSource::folders, sink);
  }
  plan.ChangeFields("ID3v2", before, ID3v2TextsOf(edit));
}

// Loads the worker of the format batch with the formats in use; false, after the message
// "Error in custom format tagging", when a format has a placeholder tagging cannot write.
bool LoadFormatWorker(OperationContext& ctx, NameTagger& worker) {
  if (!FormatsSuitTagging(ctx.formats, worker.placeholderTable)) {
    ctx.reporter.message(std::string(kCustomTaggingErrorMessage));
    return false;
  }
  worker.fileFormat = ctx.formats.fileFormat;
  worker.dirFormat = ctx.formats.dirFormat;
  return true;
}

// The name a filename format cuts: the file name without its folder and its last four
// characters (".mp3").
std::string NameToCut(const std::string& path) {
  std::string name = FileNameOf(path);
  name.resize(name.size() >= 4 ? name.size() - 4 : 0);
  return name;
}

}  // namespace

void WriteEditorField(OperationContext& ctx, const std::string& path, TagField field) {
  if (ctx.currentTab == Tab::id3v1) {
    if (!ctx.editor.id3v1[field].writes() || !HasMp3Extension(path)) return;
    ID3v1TagEdit edit(path);
    SetID3v1Field(ctx.editor, edit.tag(), field);
    edit.Update();
  } else if (ctx.currentTab == Tab::id3v2) {
    const EditorField& value = ctx.editor.id3v2[field];
    if (!value.writes()) return;
    ID3v2TagEdit tag(path);
    tag.SetID3v2Field(ID3v2FieldOf(field), value.text);
    tag.Update();
  }
}

// The ID3v1.1 tag of a file on the ID3v1.1 tab: opened, read and written once, with an
// empty tag added when the file has none.
void TagID3v1(BatchFile& file, const std::function<void(ID3v1Tag&)>& change) {
  if (!HasMp3Extension(file.path())) return;
  ID3v1TagEdit edit(file.ForEdit());
  edit.tag().AddEmpty();
  change(edit.tag());
  edit.Update();
}

void WriteEditorFields(OperationContext& ctx, BatchFile& file) {
  // The times and the mode come from the open that serves the edit.
  if (ctx.currentTab == Tab::id3v1) {
    const FileTimes times = ReadTimes(file.ForEdit());
    TagID3v1(file, [&](ID3v1Tag& tag) { SetTickedID3v1Values(ctx.editor, tag); });
    RestoreTimesIfKept(ctx, file, times);
  } else {
    const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
    WriteTickedFields(ctx, file);
    RestoreTimesIfKept(ctx, file, times);
  }
}

// Cuts the file's name and folders along the formats in use into the worker. A name or a
// folder path the format does not fit gives no values: the file is refused before anything
// is written (the editor's ticked fields included), so it is left as it was and is not
// counted as tagged.
void SplitNamesOrRefuse(const OperationContext& ctx, const std::string& path, NameTagger& worker) {
  if (ctx.formats.useFilenameFormat) {
    worker.SplitFilename(NameToCut(path));
    if (worker.cutValues.empty()) throw FileRefused(std::string(kNameDoesNotMatchMessage));
  }
  if (ctx.formats.useDirFormat) {
    worker.loadedFolder = ctx.taggingRoots.RootOf(path, ctx.workspace.currentFolder);
    worker.SplitFolders(path);
    if (!worker.FoldersFitFormat()) throw FileRefused(std::string(kFoldersDoNotMatchMessage));
  }
}

void TagFileFromFormats(OperationContext& ctx, BatchFile& file, NameTagger& worker, FilePlan* plan) {
  const std::string& path = file.path();
  SplitNamesOrRefuse(ctx, path, worker);
  if (plan != nullptr) {
    PlanTagEdits(ctx, file, &worker, *plan);
    return;
  }
  const FileTimes times = ReadTimes(file.ForEdit());
  if (ctx.currentTab == Tab::id3v1) {
    TagID3v1(file, [&](ID3v1Tag& tag) { TagID3v1FromFormats(ctx, worker, tag); });
    RestoreTimesIfKept(ctx, file, times);
    return;
  }
  MakeWritable(file.ForEdit());
  WriteTickedFields(ctx, file);
  if (ctx.currentTab == Tab::id3v2) {
    if (ctx.formats.useFilenameFormat) worker.TagID3v2(NameSource::filename, file.ForEdit());
    if (ctx.formats.useDirFormat) worker.TagID3v2(NameSource::folders, file.ForEdit());
  }
  RestoreTimesIfKept(ctx, file, times);
}

std::string_view TagFromFormatsWord(const FormatsInUse& formats) {
  if (formats.useFilenameFormat && formats.useDirFormat) return kStatusTaggedBoth;
  if (formats.useFilenameFormat) return kStatusTaggedFilename;
  return kStatusTaggedDirectory;
}

BatchOutcome TagFromFormats(OperationContext& ctx) {
  NameTagger worker(ctx.reporter);
  if (!LoadFormatWorker(ctx, worker)) {
    BatchOutcome refused;
    refused.refused = true;
    return refused;
  }
  return RunBatch(ctx, TagFromFormatsWord(ctx.formats),
                  [&](const BatchItem& item) { TagFileFromFormats(ctx, *item.file, worker); });
}

BatchOutcome MassTag(OperationContext& ctx) {
  return RunBatch(ctx, kStatusMassTagged, [&](const BatchItem& item) { WriteEditorFields(ctx, *item.file); });
}

BatchOutcome WriteTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return {};
  CurrentFolderKeeper folder(ctx);
  if (ctx.currentTab == Tab::lyrics) return TagLyrics(ctx);
  if (ctx.formats.useFilenameFormat || ctx.formats.useDirFormat) return TagFromFormats(ctx);
  return MassTag(ctx);
}

BatchPlan PlanWriteTags(OperationContext& ctx) {
  CurrentFolderKeeper folder(ctx);
  if (ctx.currentTab == Tab::lyrics) return PlanListing(ctx, "Write the lyrics");
  if (!ctx.formats.useFilenameFormat && !ctx.formats.useDirFormat) {
    return PlanBatch(ctx, [&](const BatchItem& item) { PlanTagEdits(ctx, *item.file, nullptr, *item.plan); });
  }
  NameTagger worker(ctx.reporter);
  if (!LoadFormatWorker(ctx, worker)) {
    BatchPlan refused;
    refused.refused = true;
    return refused;
  }
  return PlanBatch(ctx, [&](const BatchItem& item) { TagFileFromFormats(ctx, *item.file, worker, item.plan); });
}

}  // namespace virelo
