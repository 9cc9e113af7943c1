// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "model/reporter.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace virelo::ui {

class StatusLineGroup;

// The main window's side of the core's Reporter: message boxes, the "Status:" group's
// caption as the status line, the progress bar with its percentage, and the event pump
// that keeps the window alive (and Escape working) while a load or batch runs.
class GuiReporter : public virelo::Reporter {
 public:
  explicit GuiReporter(QWidget* window);
  // The widgets that show the status line and the progress (made after the reporter).
  void attach(StatusLineGroup* statusGroup, QProgressBar* bar, QLabel* percent);

  void message(const std::string& text) override;
  bool confirm(const std::string& text) override;
  void startProgress(const std::string& word, int total) override;
  void stepProgress() override;
  void endProgress() override;
  void setStatusLine(const std::string& text) override;
  void pump() override;
  bool cancelled() override { return cancelRequested_; }

  // Shows the latest status line now (the caption is updated at most every 50 ms).
  void flush();
  void requestCancel() { cancelRequested_ = true; }
  void resetCancel() { cancelRequested_ = false; }
  QString statusLine() const;

  // Tests answer message boxes through these instead of the modal boxes.
  using MessageHook = bool (*)(const QString& text, bool question);
  static void setMessageHook(MessageHook hook);

 private:
  void showStep();

  QWidget* window_;
  StatusLineGroup* statusGroup_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* percent_ = nullptr;
  int total_ = 0;
  int done_ = 0;
  int shownPercent_ = -1;
  bool cancelRequested_ = false;
  QElapsedTimer sincePump_;
  QElapsedTimer sinceStatus_;
  QString latestStatus_{QStringLiteral("Status:")};
};

}  // namespace virelo::ui
