// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/error_status.h"

#include "platform/file_error.h"

namespace virelo {

std::string StatusCauseText(int cause) {
  std::string text = FileCauseMessage(static_cast<FileCause>(cause));
  static const std::string unnamed = "an unnamed ";
  // The search resumes at `at` itself, so an occurrence that the erase brings into place is
  // removed too.
  for (auto at = text.find(unnamed); at != std::string::npos; at = text.find(unnamed, at)) {
    text.erase(at, unnamed.size());
  }
  // The result is capped at 255 bytes.
  if (text.size() > 255) text.resize(255);
  return text;
}

std::string CErrorStatus::GetStatusText() const {
  // An error is looked for in a fixed order: the reason first, then the errno, then the cause.
  if (IsOk()) return m_strNote.empty() ? "OK" : "OK: " + m_strNote;
  // A reason in words says everything the Status column shows.
  if (!m_strReason.empty()) return "ERROR: " + m_strReason;
  // When both numbers are set, the errno text is shown and the cause is not.
  if (m_nOsError != 0) return "ERROR: " + OsErrorText(m_nOsError);
  return "ERROR: " + StatusCauseText(m_nCause);
}

}  // namespace virelo
