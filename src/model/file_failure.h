// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "model/file_outcome.h"

namespace virelo {

// A failure that knows the outcome its file is to show: raised where the reason
// names more than a cause or an errno can (the folder that could not be created, the
// place a file could not be moved to). The record always holds a cause or an errno.
class FileFailure : public std::exception {
 public:
  explicit FileFailure(FileOutcome status) : status_(std::move(status)) {}
  const FileOutcome& status() const { return status_; }
  const char* what() const noexcept override { return status_.reason.c_str(); }

 private:
  FileOutcome status_;
};

}  // namespace virelo
