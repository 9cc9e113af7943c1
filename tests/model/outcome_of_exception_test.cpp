// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/outcome_of_exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <future>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "codecs/id3v2.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace virelo {
namespace {

// Each kind of failure a load, a batch or a delete meets, and the Status it gives. errno
// is EACCES when the catch runs, as a read on the way may leave it.
TEST(OutcomeOfCurrentException, EachKindOfFailureGivesItsStatus) {
  // A FileFailure carries a whole outcome, whose reason and osError are expected back unchanged.
  FileOutcome refusedMove;
  refusedMove.osError = EXDEV;
  refusedMove.reason = "Could not move to /m/new: the folder is on another disk";
  // Each case holds how to throw, the expected Status text, the cause as a FileCause number (0
  // where a reason gives the text) and the osError.
  const struct {
    const char* name;
    std::function<void()> raise;
    std::string statusText;
    int cause;
    int osError;
  } cases[] = {
      {"FileFailure", [&] { throw FileFailure(refusedMove); }, "ERROR: " + refusedMove.reason, 0, EXDEV},
      {"FileError", [] { throw FileError(FileCause::diskFull, ENOSPC, "/m/a.mp3"); },
       "ERROR: " + StatusCauseText(static_cast<int>(FileCause::diskFull)), static_cast<int>(FileCause::diskFull), 0},
      {"FileError with detail",
       [] { throw FileError(FileCause::sharingViolation, 0, "/m/a.mp3", "it changed while it was being restored"); },
       "ERROR: " + StatusCauseText(static_cast<int>(FileCause::sharingViolation)) +
           "; it changed while it was being restored",
       static_cast<int>(FileCause::sharingViolation), 0},
      {"FileError without cause", [] { throw FileError(FileCause::none, 0); },
       "ERROR: " + StatusCauseText(static_cast<int>(FileCause::generic)), static_cast<int>(FileCause::generic), 0},
      {"FileRefused", [] { throw FileRefused("The tag is damaged; nothing was removed"); },
       "ERROR: The tag is damaged; nothing was removed", 0, 0},
      {"ID3v2Error", [] { throw ID3v2Error("ID3v2 tag of \"/m/a.mp3\": an internal error stopped the work on it"); },
       "ERROR: ID3v2 tag of \"/m/a.mp3\": an internal error stopped the work on it", 0, 0},
      {"system_error with errno", [] { throw std::system_error(ENOENT, std::generic_category()); },
       "ERROR: " + OsErrorText(ENOENT), 0, ENOENT},
      {"system_error of another kind", [] { throw std::system_error(std::make_error_code(std::future_errc::no_state)); },
       "ERROR: " + OsErrorText(EACCES), 0, EACCES},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "ERROR: Not enough memory to read this file", 0, 0},
      {"unknown", [] { throw std::runtime_error("vector::reserve"); }, "ERROR: " + OsErrorText(EACCES), 0, EACCES},
      {"not an exception", [] { throw 42; }, "ERROR: " + OsErrorText(EACCES), 0, EACCES},
  };
  for (const auto& c : cases) {
    FileOutcome outcome;
    try {
      c.raise();
    } catch (...) {
      // errno is set after the throw, so only failures without an error of their own take EACCES:
      // a generic system_error keeps ENOENT, while one from another category, an unknown exception
      // and a thrown int all report EACCES.
      errno = EACCES;
      // The argument gives the words for bad_alloc, so that case reads "Not enough memory to read
      // this file".
      outcome = OutcomeOfCurrentException(kNoMemoryToReadText);
    }
    EXPECT_EQ(outcome.GetStatusText(), c.statusText) << c.name;
    EXPECT_EQ(outcome.cause, c.cause) << c.name;
    EXPECT_EQ(outcome.osError, c.osError) << c.name;
  }
}

// Without an errno a failure still reads as an error, never as "OK"; memory running out
// while working on a file is said in the words the caller gives.
TEST(OutcomeOfCurrentException, NeverReadsAsOkAndTellsMemoryInTheCallersWords) {
  FileOutcome noErrno;
  try {
    throw std::runtime_error("tag library");
  } catch (...) {
    // With errno 0 there is no system error to give, so the outcome falls back to the generic
    // cause and is still not OK.
    errno = 0;
    noErrno = OutcomeOfCurrentException(kNoMemoryForWorkText);
  }
  EXPECT_FALSE(noErrno.IsOk());
  EXPECT_EQ(noErrno.cause, static_cast<int>(FileCause::generic));

  FileOutcome noMemory;
  try {
    throw std::bad_alloc();
  } catch (...) {
    // errno is left as it is here; the Status of a bad_alloc is only the caller's text.
    noMemory = OutcomeOfCurrentException(kNoMemoryForWorkText);
  }
  EXPECT_EQ(noMemory.GetStatusText(), "ERROR: " + std::string(kNoMemoryForWorkText));
}

}  // namespace
}  // namespace virelo
