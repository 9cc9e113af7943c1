#pragma once

#include <string>

namespace virelo {

// The outcome of the last operation on one file: the cause of a file error, or the
// errno of any other failure. Both 0: no error. A failure whose reason needs more than a
// cause or an errno to be understood (which folder could not be created, say) carries
// that reason as a sentence as well.
class CErrorStatus {
 public:
  int m_nCause = 0;
  int m_nOsError = 0;
  std::string m_strReason;

  bool IsOk() const { return m_nCause == 0 && m_nOsError == 0; }
  // "OK", or "ERROR: " and the reason.
  std::string GetStatusText() const;
};

}  // namespace virelo
