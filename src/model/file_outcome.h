// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// The outcome of the last operation on one file: the cause of a file error or the errno of
// any other failure, and a reason in words that, when set, is the whole Status text: why
// an operation refused to change the file, or a file error told in full (what could not
// be created, where a copy was kept). All empty: no error.
//
// A file the operation did with something the user should know (a field it kept, or that
// its load restored it from an interrupted write) carries a note in words; the note is no
// error: the file counts as done.
class FileOutcome {
 public:
  int cause = 0;
  int osError = 0;
  std::string reason;
  std::string note;

  // No error (a note may be there).
  bool IsOk() const { return cause == 0 && osError == 0 && reason.empty(); }
  // "OK", "OK: " and the note, or "ERROR: " and the reason.
  std::string GetStatusText() const;
};

// The reasons a file's Status gives when memory ran out: while the file was read (a load,
// a row's refresh) and while an operation worked on it. Said in words: the name of the
// exception behind them means nothing to a user.
inline constexpr std::string_view kNoMemoryToReadText = "Not enough memory to read this file";
inline constexpr std::string_view kNoMemoryForWorkText = "Not enough memory to finish the work on this file";

// The message of a file error's cause as the Status column words it.
std::string StatusCauseText(int cause);

}  // namespace virelo
