// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's settings: the start-up values they give the lists and the folder, the
// window's placement and split, and saving every setting when the window closes.
#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>

#include "formats/active_formats.h"
#include "settings/settings_file.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

namespace {

// The show states a placement stores, as the settings file holds them.
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;

// The size of a first start (bounded by the screen): room for about twenty rows of the
// list above the editor.
constexpr int kFirstStartWidth = 1100;
constexpr int kFirstStartHeight = 800;

// The share of the split's height the lower area takes at most on a first start: the
// lists get the larger share.
constexpr int kLowerShareNumerator = 2;
constexpr int kLowerShareDenominator = 5;

}  // namespace

void MainWindow::applySettings() {
  workspace_.currentFolder = settings_.openDialog.loadedFolder;
  workspace_.includeSubfolders = settings_.openDialog.includeSubfolders;
  v1List_->applyLayout(settings_.id3v1Columns);
  v2List_->applyLayout(settings_.id3v2Columns);
  v1List_->setColours(settings_.preferences.id3v1Colours);
  v2List_->setColours(settings_.preferences.id3v2Colours);
  useID3v1Encoding();
}

void MainWindow::restorePlacement() {
  const WindowPlacement& p = settings_.placement;
  if (!p.isComplete()) {
    QSize first = sizeHint().expandedTo(QSize(kFirstStartWidth, kFirstStartHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) first = first.boundedTo(screen->availableGeometry().size());
    resize(first.expandedTo(minimumSize()));
    return;
  }
  QRect frame(p.left, p.top, p.right - p.left, p.bottom - p.top);
  if (frame.width() < minimumWidth() || frame.height() < minimumHeight()) frame.setSize(frame.size().expandedTo(minimumSize()));
  // A placement from another screen layout is moved back onto the screen it overlaps most,
  // so that the window is never out of reach.
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->availableGeometry();
    if (frame.width() > available.width()) frame.setWidth(std::max(available.width(), minimumWidth()));
    if (frame.height() > available.height()) frame.setHeight(std::max(available.height(), minimumHeight()));
    if (!available.contains(frame)) {
      frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
      frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
  }
  setGeometry(frame);
  if (p.showState == kShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once the window has its size, the split can be measured against it.
  if (!event->spontaneous() && !splitRestored_) {
    restoreSplit();
    splitRestored_ = true;
  }
}

void MainWindow::restoreSplit() {
  const QList<int> sizes = split_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  QWidget* lists = split_->widget(0);
  QWidget* lower = split_->widget(1);
  const int lowerMinimum = lower->minimumSizeHint().height();
  int wanted = settings_.placement.lowerHeight;
  if (wanted < 0) {
    // A first start: the lower area at its natural height, but never more than its share.
    wanted = std::min(lower->sizeHint().height(), total * kLowerShareNumerator / kLowerShareDenominator);
  }
  // The stored split of a taller window leaves the lists at least their smallest height.
  wanted = std::clamp(wanted, lowerMinimum, std::max(lowerMinimum, total - lists->minimumSizeHint().height()));
  split_->setSizes({total - wanted, wanted});
}

void MainWindow::storePlacement() {
  const QRect frame = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  WindowPlacement& p = settings_.placement;
  p.flags = 0;
  p.showState = isMaximized() ? kShowMaximized : kShowNormal;
  p.left = frame.left();
  p.top = frame.top();
  p.right = frame.left() + frame.width();
  p.bottom = frame.top() + frame.height();
  // A window that was never shown keeps the split it was given.
  if (splitRestored_) p.lowerHeight = split_->sizes().value(1, p.lowerHeight);
}

void MainWindow::saveSettings() {
  storePlacement();
  settings_.id3v1Columns = v1List_->layout();
  settings_.id3v2Columns = v2List_->layout();
  settings_.openDialog.loadedFolder = workspace_.currentFolder;
  settings_.openDialog.includeSubfolders = workspace_.includeSubfolders;
  settings_.currentTab = static_cast<int>(ctx_->currentTab);
  StoreActiveFormats(formats_, settings_.customFormat);
  settings_.customFormat.useFilenameFormat = useFilenameFormat_->isChecked();
  settings_.customFormat.useDirFormat = useDirFormat_->isChecked();
  settings_.id3v1TagBoxes = v1Page_->tagBoxes();
  settings_.id3v2TagBoxes = v2Page_->tagBoxes();
  try {
    SaveSettings(settings_, settingsPath_);
  } catch (...) {
    // A settings file that cannot be written is no reason to keep the user from leaving;
    // the next start reads what was saved before.
  }
}

void MainWindow::cancelPath() {
  reporter_->requestCancel();
  if (loading_) return;  // the load stops at its next file; the window stays
  if (batchRunning_) {
    // A batch stops after the file it is writing; the window closes once it has.
    closeAfterBatch_ = true;
    return;
  }
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (loading_ || batchRunning_) {
    reporter_->requestCancel();
    if (!loading_) closeAfterBatch_ = true;
    event->ignore();
    return;
  }
  if (!closing_) {
    // Leaving writes a half-typed edit of the current file as moving the selection does;
    // when that fails the user has read why and the window stays with the edit pending.
    if (!commitEdits(ctx_->currentList(), EditsOnFailure::keep)) {
      event->ignore();
      return;
    }
    closing_ = true;
    saveSettings();
  }
  event->accept();
}

}  // namespace virelo::ui
