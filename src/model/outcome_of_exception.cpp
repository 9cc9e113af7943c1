// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/outcome_of_exception.h"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

#include "codecs/id3v2.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace virelo {

FileOutcome OutcomeOfCurrentException(std::string_view noMemoryReason) {
  // errno is saved before anything else runs: the rethrow and the handlers may change it before
  // the fallback cases read it.
  const int osError = errno;
  FileOutcome outcome;
  try {
    // Rethrowing the exception being handled lets the handlers below sort it by type; outside a
    // catch block this would call std::terminate.
    throw;
  } catch (const FileFailure& e) {
    outcome = e.status();
  } catch (const FileError& e) {
    outcome.cause = static_cast<int>(e.cause());
    // Without a detail the reason stays empty and only the cause is recorded.
    if (!e.detail().empty()) outcome.reason = StatusCauseText(outcome.cause) + "; " + e.detail();
  } catch (const FileRefused& e) {
    outcome.reason = e.what();
  } catch (const ID3v2Error& e) {
    outcome.reason = e.what();
  } catch (const std::system_error& e) {
    // A failed system call that carries its own errno (errno itself may have changed
    // while the failure was unwound).
    const bool isErrno = e.code().category() == std::system_category() || e.code().category() == std::generic_category();
    // A code of another category carries no errno, so the errno saved on entry is used instead.
    outcome.osError = isErrno ? e.code().value() : osError;
  } catch (const std::bad_alloc&) {
    outcome.reason = std::string(noMemoryReason);
  } catch (...) {
    outcome.osError = osError;
  }
  // A handler that set nothing, such as an unknown exception caught while errno was 0, still
  // yields a failure.
  if (outcome.IsOk()) outcome.cause = static_cast<int>(FileCause::generic);
  return outcome;
}

}  // namespace virelo
