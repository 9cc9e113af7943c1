// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/reporter.h"

namespace virelo::test {

// Keeps every message in the order it was shown.
class RecordingReporter : public Reporter {
 public:
  void message(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

}  // namespace virelo::test
