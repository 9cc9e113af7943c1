#include "model/error_status.h"

#include "platform/file_error.h"

namespace virelo {

std::string CErrorStatus::GetStatusText() const {
  if (IsOk()) return "OK";
  if (!m_strReason.empty()) return "ERROR: " + m_strReason;
  if (m_nOsError != 0) return "ERROR: " + OsErrorText(m_nOsError);
  std::string text = FileCauseMessage(static_cast<FileCause>(m_nCause));
  static const std::string unnamed = "an unnamed ";
  for (auto at = text.find(unnamed); at != std::string::npos; at = text.find(unnamed, at)) {
    text.erase(at, unnamed.size());
  }
  if (text.size() > 255) text.resize(255);
  return "ERROR: " + text;
}

}  // namespace virelo
