// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_outcome.h"

#include "platform/file_error.h"

namespace virelo {

// Every "an unnamed " is removed from the cause message, and the result is capped at 255 bytes.
std::string StatusCauseText(int cause) {
  std::string text = FileCauseMessage(static_cast<FileCause>(cause));
  static const std::string unnamed = "an unnamed ";
  for (auto at = text.find(unnamed); at != std::string::npos; at = text.find(unnamed, at)) {
    text.erase(at, unnamed.size());
  }
  if (text.size() > 255) text.resize(255);
  return text;
}

std::string FileOutcome::GetStatusText() const {
  // A note shows only when there is no error, because an error never includes it.
  if (IsOk()) return note.empty() ? "OK" : "OK: " + note;
  // A reason in words says everything the Status column shows.
  if (!reason.empty()) return "ERROR: " + reason;
  // When there is no reason, the errno comes before the cause.
  if (osError != 0) return "ERROR: " + OsErrorText(osError);
  return "ERROR: " + StatusCauseText(cause);
}

}  // namespace virelo
