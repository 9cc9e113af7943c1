// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/gui_reporter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include "operations/operation_context.h"
#include "ui/widgets/status_line_group.h"

namespace virelo::ui {

namespace {

GuiReporter::MessageHook messageHook = nullptr;

// Events are let through at most every 20 ms: often enough for repaints and Escape,
// rarely enough that a load of 100,000 small files is not slowed by the event loop.
constexpr qint64 kPumpIntervalMs = 20;
constexpr qint64 kStatusIntervalMs = 50;

}  // namespace

GuiReporter::GuiReporter(QWidget* window) : window_(window) { sincePump_.start(); }

void GuiReporter::attach(StatusLineGroup* statusGroup, QProgressBar* bar, QLabel* percent) {
  statusGroup_ = statusGroup;
  bar_ = bar;
  percent_ = percent;
}

void GuiReporter::setMessageHook(MessageHook hook) { messageHook = hook; }

void GuiReporter::message(const std::string& text) {
  const QString shown = QString::fromStdString(text).trimmed();
  if (messageHook != nullptr) {
    messageHook(shown, false);
    return;
  }
  QMessageBox::information(window_, QStringLiteral("Virelo"), shown);
}

bool GuiReporter::confirm(const std::string& text) {
  const QString shown = QString::fromStdString(text).trimmed();
  if (messageHook != nullptr) return messageHook(shown, true);
  return QMessageBox::question(window_, QStringLiteral("Virelo"), shown, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void GuiReporter::startProgress(const std::string& word, int total) {
  (void)word;
  total_ = total;
  done_ = 0;
  bar_->setRange(0, total > 0 ? total : 1);
  bar_->setValue(0);
  percent_->setText(QStringLiteral("0%"));
  shownPercent_ = 0;
}

void GuiReporter::stepProgress() {
  ++done_;
  showStep();
}

void GuiReporter::endProgress() {
  bar_->setValue(0);
  percent_->clear();
  shownPercent_ = -1;
}

void GuiReporter::showStep() {
  if (total_ <= 0 || done_ >= total_) {
    endProgress();
    return;
  }
  // The widgets change only when the whole percentage does: at most a hundred repaints
  // for a folder of any size, instead of one per file.
  const int percent = static_cast<int>(static_cast<qint64>(done_) * 100 / total_);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  bar_->setValue(done_);
  percent_->setText(QString::number(percent) + QLatin1Char('%'));
}

void GuiReporter::setStatusLine(const std::string& text) {
  latestStatus_ = QString::fromStdString(DisplayedStatusLine(text));
  // A batch counts every file in the status line; the caption follows at most every
  // 50 ms (a new caption lays the group out again), and always at the end (flush).
  if (!sinceStatus_.isValid() || sinceStatus_.elapsed() >= kStatusIntervalMs) flush();
}

void GuiReporter::flush() {
  sinceStatus_.start();
  if (statusGroup_->statusText() == latestStatus_) return;
  statusGroup_->setStatusText(latestStatus_);
}

QString GuiReporter::statusLine() const { return latestStatus_; }

void GuiReporter::pump() {
  if (sincePump_.elapsed() < kPumpIntervalMs) return;
  sincePump_.restart();
  flush();
  QApplication::processEvents();
}

}  // namespace virelo::ui
