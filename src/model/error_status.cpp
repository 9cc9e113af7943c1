#include "model/error_status.h"

#include "platform/file_error.h"

namespace virelo {

namespace {

std::string CauseText(int cause) {
  std::string text = FileCauseMessage(static_cast<FileCause>(cause));
  static const std::string unnamed = "an unnamed ";
  for (auto at = text.find(unnamed); at != std::string::npos; at = text.find(unnamed, at)) {
    text.erase(at, unnamed.size());
  }
  if (text.size() > 255) text.resize(255);
  return text;
}

}  // namespace

std::string CErrorStatus::GetStatusText() const {
  if (IsOk()) return "OK";
  std::string text;
  if (m_nOsError != 0) text = OsErrorText(m_nOsError);
  else if (m_nCause != 0) text = CauseText(m_nCause);
  // A reason stands alone for a refused change, and follows the error it explains.
  if (!m_strReason.empty()) text += (text.empty() ? "" : "; ") + m_strReason;
  return "ERROR: " + text;
}

}  // namespace virelo
