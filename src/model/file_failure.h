// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "model/error_status.h"

namespace virelo {

// A failure that knows the error record its file is to show: raised where the reason
// names more than a cause or an errno can (the folder that could not be created, the
// place a file could not be moved to). The record always holds a cause or an errno.
class FileFailure : public std::exception {
 public:
  explicit FileFailure(CErrorStatus status) : status_(std::move(status)) {}
  const CErrorStatus& status() const { return status_; }
  const char* what() const noexcept override { return status_.m_strReason.c_str(); }

 private:
  CErrorStatus status_;
};

}  // namespace virelo
