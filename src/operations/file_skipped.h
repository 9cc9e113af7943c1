#pragma once

#include <stdexcept>
#include <string>

namespace virelo {

// Raised by the work of a batch that leaves a file alone because the file is not fit for
// it (a copy from a tag the file does not have). Nothing was written; the batch records
// the reason as the file's status and counts the file as failed.
class FileSkipped : public std::runtime_error {
 public:
  explicit FileSkipped(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace virelo
