#include "ui/gui_reporter.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include "operations/operation_context.h"

namespace virelo::ui {

namespace {

GuiReporter::MessageHook messageHook = nullptr;

// Events are let through at most every 20 ms: often enough for repaints and Escape,
// rarely enough that a load of 100,000 small files is not slowed by the event loop.
constexpr qint64 kPumpIntervalMs = 20;

}  // namespace

GuiReporter::GuiReporter(QWidget* window) : window_(window) { sincePump_.start(); }

void GuiReporter::attach(QGroupBox* statusGroup, QProgressBar* bar, QLabel* percent) {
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
}

void GuiReporter::stepProgress() {
  ++done_;
  showStep();
}

void GuiReporter::showStep() {
  if (total_ <= 0 || done_ >= total_) {
    // The end: the bar goes back to its start and the percentage is cleared.
    bar_->setValue(0);
    percent_->clear();
    return;
  }
  bar_->setValue(done_);
  percent_->setText(QString::number(static_cast<qint64>(done_) * 100 / total_) + QLatin1Char('%'));
}

void GuiReporter::setStatusLine(const std::string& text) {
  const QString shown = QString::fromStdString(DisplayedStatusLine(text));
  statusGroup_->setTitle(shown);
  statusGroup_->setAccessibleName(shown);
}

QString GuiReporter::statusLine() const { return statusGroup_->title(); }

void GuiReporter::pump() {
  if (sincePump_.elapsed() < kPumpIntervalMs) return;
  sincePump_.restart();
  QApplication::processEvents();
}

}  // namespace virelo::ui
