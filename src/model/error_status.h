#pragma once

#include <string>

namespace virelo {

// The outcome of the last operation on one file: the cause of a file error, or the
// errno of any other failure. Both 0: no error.
class CErrorStatus {
 public:
  int m_nCause = 0;
  int m_nOsError = 0;

  bool IsOk() const { return m_nCause == 0 && m_nOsError == 0; }
  // "OK", or "ERROR: " and the reason.
  std::string GetStatusText() const;
};

}  // namespace virelo
