// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// What the core needs from whoever runs it: the GUI shows message boxes and a progress
// bar, the command-line tool writes lines to stderr. Every method has a quiet default.
class Reporter {
 public:
  virtual ~Reporter() = default;
  // A message the user must see (a message box in the GUI).
  virtual void message(const std::string& text) { (void)text; }
  // A yes/no question; true for yes.
  virtual bool confirm(const std::string& text) { (void)text; return true; }
  virtual void startProgress(const std::string& word, int total) { (void)word; (void)total; }
  virtual void stepProgress() {}
  // The operation ended, done, stopped or with failures: the bar goes back to its start
  // and the percentage is cleared.
  virtual void endProgress() {}
  virtual void setStatusLine(const std::string& text) { (void)text; }
  // Lets pending user input through (GUI: process events).
  virtual void pump() {}
  // True once the user asked to stop a cancellable operation.
  virtual bool cancelled() { return false; }
};

}  // namespace virelo
