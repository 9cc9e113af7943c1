// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/front_cover.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "codecs/id3v2.h"
#include "codecs/id3v2_picture.h"
#include "operations/picture_file.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// A default outcome with only refused set, for a command that stops before any file.
BatchOutcome Refused() {
  BatchOutcome outcome;
  outcome.refused = true;
  return outcome;
}

// The picture file read and checked; its refusal or error said to the user, none then.
std::optional<ID3v2Picture> TakePictureFile(OperationContext& ctx, const std::string& path) {
  // A FileRefused message gets the path after a blank line; a FileError is shown with its own text
  // only. Any other exception is not caught here.
  try {
    return ReadPictureFile(path);
  } catch (const FileRefused& e) {
    ctx.reporter.message(std::string(e.what()) + ".\n\n" + path);
  } catch (const FileError& e) {
    ctx.reporter.message(e.what());
  }
  return std::nullopt;
}

void SetFrontCoverOfFile(OperationContext& ctx, BatchFile& file, const ID3v2Picture& picture) {
  // The times are read and the file made writable before the tag is opened. After Update,
  // RestoreTimesIfKept puts the times back when the context keeps them.
  const FileTimes times = ReadTimesAndMakeWritable(file.ForEdit());
  ID3v2TagEdit tag(file.ForEdit());
  tag.SetFrontCover(picture);
  tag.Update();
  RestoreTimesIfKept(ctx, file, times);
}

void RemoveFrontCoversOfFile(OperationContext& ctx, BatchFile& file) {
  const FileTimes times = ReadTimes(file.ForEdit());
  ID3v2TagEdit tag(file.ForEdit());
  // Here the file is made writable only once a front cover was actually removed. A file without
  // one is refused before its permissions or contents change.
  if (!tag.RemoveFrontCovers()) throw FileRefused(std::string(kNoFrontCoverStatus));
  MakeWritable(file.ForEdit());
  tag.Update();
  RestoreTimesIfKept(ctx, file, times);
}

// "song.mp3" → "song"; a name with another ending keeps it.
std::string NameWithoutMp3(const std::string& path) {
  std::string name = FileNameOf(path);
  // When HasMp3Extension accepts the name, its last four characters, the dot and the extension,
  // are cut.
  if (HasMp3Extension(name)) name.resize(name.size() - 4);
  return name;
}

// Writes `bytes` as the new file `target`, which must not exist (O_EXCL): an existing file
// is never replaced. The file is flushed before it counts; on failure what was created is
// removed again.
void WriteNewFile(const std::string& target, const std::string& bytes) {
  File out;
  try {
    out = File::createNew(target, 0666);
  } catch (const FileError& e) {
    // Only a name clash (EEXIST) becomes a refusal naming the file; any other error passes on
    // unchanged.
    if (e.osError() == EEXIST) throw FileRefused(FileNameOf(target) + " exists already; it was not replaced");
    throw;
  }
  try {
    // An empty picture skips writeAt, so the new file stays empty but is still synced and closed.
    if (!bytes.empty()) out.writeAt(0, bytes.data(), bytes.size());
    out.sync();
    out.close();
  } catch (...) {
    out.close();
    RemoveFile(target);
    throw;
  }
  // The folder is synced after the file is closed, so that the new entry is written out too.
  SyncFolder(FolderPartOf(target));
}

void ExtractCoverOfFile(const std::string& path, const std::string& folder) {
  std::optional<ID3v2Picture> cover;
  {
    // The MP3 file object lives only in this block, so it is gone before the picture file is
    // created.
    const File file(path, File::Mode::read);
    cover = CoverOf(ReadID3v2Pictures(file));
  }
  if (!cover) throw FileRefused(std::string(kNoPictureStatus));
  const std::string extension = PictureFileExtension(*cover);
  // An empty extension means the picture is neither JPEG nor PNG; its MIME type is named in the
  // refusal.
  if (extension.empty()) throw FileRefused("The picture is neither JPEG nor PNG (" + cover->mimeType + "); it was not extracted");
  std::string target = folder;
  // A slash is added only when missing: "/music" and "/music/" both give "/music/song.jpg" for
  // "song.mp3".
  if (target.empty() || target.back() != '/') target += '/';
  WriteNewFile(target + NameWithoutMp3(path) + extension, cover->bytes);
}

}  // namespace

BatchOutcome SetFrontCover(OperationContext& ctx, const std::string& picturePath) {
  ReadyGuard guard(ctx);
  // Without the ready flag a default outcome is returned, and no file and no picture is read.
  if (!guard.acquired()) return {};
  const std::optional<ID3v2Picture> picture = TakePictureFile(ctx, picturePath);
  // The picture is read and checked once, before the batch. Every file's work then uses that same
  // picture.
  if (!picture) return Refused();
  return RunBatch(ctx, kStatusSetFrontCover,
                  [&](const BatchItem& item) { SetFrontCoverOfFile(ctx, *item.file, *picture); });
}

bool PictureFileTaken(OperationContext& ctx, const std::string& picturePath) {
  return TakePictureFile(ctx, picturePath).has_value();
}

bool ExtractFolderTaken(OperationContext& ctx, const std::string& folder) {
  FileStatus status;
  // A lookup that fails (nonzero) and a path that is no folder both get the same message.
  if (GetFileStatus(folder, status) == 0 && status.isFolder()) return true;
  ctx.reporter.message("The pictures cannot be extracted: there is no folder \"" + folder + "\".");
  return false;
}

BatchOutcome ExtractFrontCovers(OperationContext& ctx, const std::string& folder) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return {};
  // The folder is checked once before the batch, so a missing folder is reported once and not for
  // each file.
  if (!ExtractFolderTaken(ctx, folder)) return Refused();
  // The MP3 files stay as they are: their rows need no refresh.
  return RunBatch(
      ctx, kStatusExtractedFrontCover, [&](const BatchItem& item) { ExtractCoverOfFile(item.path, folder); },
      [](const BatchItem&) {});
}

BatchOutcome RemoveFrontCovers(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  // A file without a front cover is refused inside its own work, so the batch goes on with the
  // next file.
  if (!guard.acquired()) return {};
  return RunBatch(ctx, kStatusRemovedFrontCover,
                  [&](const BatchItem& item) { RemoveFrontCoversOfFile(ctx, *item.file); });
}

}  // namespace virelo
