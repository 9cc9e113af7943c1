// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/reporter.h"

namespace virelo::cli {

// Reports to the terminal: messages as lines on stderr, the last status line kept for
// the end of the run.
class CliReporter : public Reporter {
 public:
  void message(const std::string& text) override;
  bool confirm(const std::string& text) override;
  void setStatusLine(const std::string& text) override { statusLine_ = text; }
  const std::string& statusLine() const { return statusLine_; }

 private:
  std::string statusLine_;
};

}  // namespace virelo::cli
