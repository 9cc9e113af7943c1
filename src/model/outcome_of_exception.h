// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "model/file_outcome.h"

namespace virelo {

// The Status a file gets for the exception being handled (call inside a catch block), the
// one way every load, batch and delete records a failure:
//   FileFailure         its own outcome;
//   FileError           its cause, and with a detail the cause's words followed by "; "
//                       and the detail as the reason;
//   FileRefused         its reason;
//   ID3v2Error          its reason;
//   std::system_error   its error code when that is an errno, else the errno of the catch;
//   std::bad_alloc      `noMemoryReason` (kNoMemoryToReadText or kNoMemoryForWorkText);
//   anything else       the errno of the catch.
// A failure that left neither a cause, an errno nor a reason becomes a generic file error,
// so it can never read as "OK".
FileOutcome OutcomeOfCurrentException(std::string_view noMemoryReason);

}  // namespace virelo
