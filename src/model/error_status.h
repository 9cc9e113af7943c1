#pragma once

#include <string>

namespace virelo {

// The outcome of the last operation on one file: the cause of a file error, the errno of
// any other failure, or the reason an operation left the file alone. All empty: no error.
class CErrorStatus {
 public:
  int m_nCause = 0;
  int m_nOsError = 0;
  std::string m_strReason;  // why the file was skipped, e.g. "No ID3v1.1 Tag"

  bool IsOk() const { return m_nCause == 0 && m_nOsError == 0 && m_strReason.empty(); }
  // "OK", or "ERROR: " and the reason.
  std::string GetStatusText() const;
};

}  // namespace virelo
