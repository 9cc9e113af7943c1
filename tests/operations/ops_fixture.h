// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/reporter.h"
#include "model/workspace.h"
#include "operations/operation_context.h"
#include "settings/settings.h"

namespace virelo::test {

// A reporter that remembers what it was told.
class RecordingReporter : public Reporter {
 public:
  void message(const std::string& text) override { messages.push_back(text); }
  void startProgress(const std::string& word, int total) override {
    startedWord = word;
    startedTotal = total;
  }
  void stepProgress() override { ++steps; }
  void endProgress() override { ++ended; }
  void setStatusLine(const std::string& text) override { statusLine = text; }
  bool cancelled() override { return cancelAfterPumps >= 0 && pumps > cancelAfterPumps; }
  void pump() override { ++pumps; }

  std::vector<std::string> messages;
  std::string startedWord;
  int startedTotal = -1;
  int steps = 0;
  int ended = 0;
  int pumps = 0;
  int cancelAfterPumps = -1;  // the user stops the operation after this many pumps (-1: never)
  std::string statusLine;
};

// Fills a workspace with one entry per path, in the given order (row i of both lists is
// the i-th path), with linked records. The tag records are read from the files that
// exist, so the rows start as a folder load would show them.
void FillWorkspace(Workspace& ws, const std::vector<std::string>& paths);

// A workspace, settings, reporter and operation context that belong together.
struct OpsHarness {
  explicit OpsHarness(const std::vector<std::string>& paths);
  Workspace ws;
  Settings settings;
  RecordingReporter reporter;
  OperationContext ctx{ws, settings, reporter};
  // Selects every row of the current list.
  void SelectAll();
  // The status text of the file at `path` (through the ID3v1.1 list).
  std::string StatusOf(const std::string& path) const;
};

}  // namespace virelo::test
