// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/remove_id3v2_tag.h"

#include <cstdint>

#include "codecs/audio_start.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

void RemoveID3v2Tag(const std::string& path, std::int64_t headerPosition) {
  if (headerPosition == 0 || !HasMp3Extension(path)) return;
  if (headerPosition < 0) throw FileError(FileCause::badSeek, 0, path);
  File in = File::openForEdit(path);
  RemoveID3v2Tag(in, headerPosition);
}

void RemoveID3v2Tag(File& in, std::int64_t headerPosition) {
  const std::string path = in.path();
  if (headerPosition == 0 || !HasMp3Extension(path)) return;
  if (headerPosition < 0) throw FileError(FileCause::badSeek, 0, path);
  // The position the load saw may be stale: another program may have rewritten the tag
  // since (in the desktop program, minutes may pass between loading and removing). The
  // tag and the first frame are found again in the file as it is now, through the same
  // open file the audio is copied from, locked from this read to the replacement, so that
  // the copy holds what was measured.
  const AudioStart audio = LocateAudioStart(in);
  if (audio.firstFrame < 0) throw FileRefused("No MPEG audio frame was found; nothing was removed");
  if (audio.tagReachesIntoAudio) {
    throw FileRefused("The ID3v2 tag's size reaches into the audio; nothing was removed");
  }
  if (audio.firstFrame == 0) return;  // nothing in front of the audio any more

  MakeWritable(in);
  if (!in.isWritable()) in.reopenForWriting();
  const std::int64_t audioBytes = in.size() - audio.firstFrame;
  ReplaceFileContents(
      in, path,
      [&](File& out) {
        if (out.copyFrom(in, audio.firstFrame, audioBytes, 0) != audioBytes) {
          throw FileError(FileCause::endOfFile, 0, path);
        }
      },
      &in);
}

}  // namespace virelo
