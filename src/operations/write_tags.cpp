#include "operations/tag_fields.h"
#include "operations/write_tags.h"

#include "model/id3v1.h"
#include "model/id3v2.h"
#include "operations/lyrics_tagging.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The order in which the editor fields are written.
constexpr TagField kWriteOrder[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear,
                                    kFieldComment, kFieldGenre, kFieldTrack};

void WriteID3v1Field(const EditorValues& editor, const std::string& path, TagField field) {
  dozada3ziv tag;
  const std::string& text = editor.id3v1[field].text;
  switch (field) {
    case kFieldTitle: tag.WriteTitle(path, text); break;
    case kFieldArtist: tag.WriteArtist(path, text); break;
    case kFieldAlbum: tag.WriteAlbum(path, text); break;
    case kFieldYear: tag.WriteYear(path, text); break;
    case kFieldComment: tag.WriteComment(path, text); break;
    case kFieldGenre: tag.WriteGenre(path, editor.id3v1Genre); break;
    case kFieldTrack: tag.WriteTrack(path, editor.id3v1Track); break;
  }
}

// The editor's ticked fields of the current page. On the ID3v2.x page all of them go into
// one tag edit: the file ends as one edit per field would leave it, but is rewritten once,
// and a failure leaves the tag as it was instead of half-written.
void WriteTickedFields(OperationContext& ctx, const std::string& path) {
  if (ctx.currentTab == Tab::id3v1) {
    for (TagField field : kWriteOrder) WriteEditorField(ctx, path, field);
    return;
  }
  if (ctx.currentTab != Tab::id3v2) return;
  const EditorPage& page = ctx.editor.id3v2;
  bool anyTicked = false;
  for (TagField field : kWriteOrder) anyTicked = anyTicked || page[field].writes();
  if (!anyTicked) return;
  ID3v2TagEdit tag(path);
  for (TagField field : kWriteOrder) {
    if (page[field].writes()) tag.SetID3v2Field(ID3v2FieldOf(field), page[field].text);
  }
  tag.Update();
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
    if (ctx.editor.id3v1[field].writes()) WriteID3v1Field(ctx.editor, path, field);
  } else if (ctx.currentTab == Tab::id3v2) {
    const EditorField& value = ctx.editor.id3v2[field];
    if (!value.writes()) return;
    ID3v2TagEdit tag(path);
    tag.SetID3v2Field(ID3v2FieldOf(field), value.text);
    tag.Update();
  }
}

void WriteEditorFields(OperationContext& ctx, const std::string& path) {
  const FileTimes times = ReadTimes(path);
  dozada3ziv tag;
  tag.MakeWritable(path);
  if (ctx.currentTab == Tab::id3v1) tag.AddEmptyTag(path);
  WriteTickedFields(ctx, path);
  RestoreTimesIfKept(ctx, path, times);
}

void TagFileFromFormats(OperationContext& ctx, const std::string& path, cfid3lib& worker) {
  const FileTimes times = ReadTimes(path);
  const std::string name = NameToCut(path);
  dozada3ziv tag;
  tag.MakeWritable(path);
  if (ctx.currentTab == Tab::id3v1) tag.AddEmptyTag(path);
  WriteTickedFields(ctx, path);
  if (ctx.formats.bUseFilenameFormat) {
    worker.SplitFilename(name);
    if (ctx.currentTab == Tab::id3v1) {
      worker.TagFromFilenameV1(path);
    } else if (ctx.currentTab == Tab::id3v2) {
      worker.TagFromFilenameV2(path);
    }
  }
  if (ctx.formats.bUseDirFormat) {
    worker.SplitFolders(path);
    if (ctx.currentTab == Tab::id3v1) {
      worker.TagFromFoldersV1(path);
    } else if (ctx.currentTab == Tab::id3v2) {
      worker.TagFromFoldersV2(path);
    }
  }
  RestoreTimesIfKept(ctx, path, times);
}

std::string_view TagFromFormatsWord(const FormatsInUse& formats) {
  if (formats.bUseFilenameFormat && formats.bUseDirFormat) return kStatusTaggedBoth;
  if (formats.bUseFilenameFormat) return kStatusTaggedFilename;
  return kStatusTaggedDirectory;
}

BatchOutcome TagFromFormats(OperationContext& ctx) {
  cfid3lib worker(ctx.reporter);
  worker.m_fileFormat = ctx.formats.fileFormat;
  worker.m_dirFormat = ctx.formats.dirFormat;
  worker.m_strLoadedFolder = ctx.workspace.strCurrentFolder;
  return RunBatch(ctx, TagFromFormatsWord(ctx.formats),
                  [&](const BatchItem& item) { TagFileFromFormats(ctx, item.path, worker); });
}

BatchOutcome MassTag(OperationContext& ctx) {
  return RunBatch(ctx, kStatusMassTagged, [&](const BatchItem& item) { WriteEditorFields(ctx, item.path); });
}

BatchOutcome OnWriteTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return {};
  CurrentFolderKeeper folder(ctx);
  if (ctx.currentTab == Tab::lyrics) return TagLyrics(ctx);
  if (ctx.formats.bUseFilenameFormat || ctx.formats.bUseDirFormat) return TagFromFormats(ctx);
  return MassTag(ctx);
}

}  // namespace virelo
