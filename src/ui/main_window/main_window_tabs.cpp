// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editor tabs: the tab switch that carries the current file between the
// lists and moves the fields the formats fill, and showing a row in the editor.
#include <QTabWidget>

#include "operations/format_ticks.h"
#include "operations/list_rows.h"
#include "operations/lyrics_tagging.h"
#include "ui/editor/lyrics_page.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

TagPage* MainWindow::currentTagPage() const {
  switch (ctx_->currentTab) {
    case Tab::id3v1: return v1Page_;
    case Tab::id3v2: return v2Page_;
    case Tab::lyrics: return nullptr;
  }
  return nullptr;
}

void MainWindow::selectTab(Tab tab) {
  const QSignalBlocker block(tabs_);
  tabs_->setCurrentIndex(static_cast<int>(tab));
}

void MainWindow::onTabChanged(int index) {
  if (index < 0 || index > 2) return;
  switchTab(static_cast<Tab>(index));
}

void MainWindow::switchTab(Tab newTab) {
  const Tab oldTab = ctx_->currentTab;
  // The page being left gets back the fields a format took away.
  GiveBackFormatFields(*ctx_);
  showPageFieldStates();
  if (oldTab == Tab::id3v1) {
    v1List_->hide();
  } else if (newTab == Tab::id3v1) {
    v2List_->hide();
  }
  if (oldTab == Tab::id3v1 && newTab != Tab::id3v1) moveListFilter(ListKind::v1, ListKind::v2);
  if (oldTab != Tab::id3v1 && newTab == Tab::id3v1) moveListFilter(ListKind::v2, ListKind::v1);
  if (oldTab == Tab::id3v1) carryCurrentFile(ListKind::v1, ListKind::v2);
  // From the ID3v1.1 tab to itself (start-up) the file goes there and back, so it stays.
  if (newTab == Tab::id3v1) carryCurrentFile(ListKind::v2, ListKind::v1);
  ctx_->currentTab = newTab;
  if (newTab == Tab::id3v1) {
    v1List_->show();
    showRow(ListKind::v1, v1List_->currentRow());
  } else {
    if (oldTab == Tab::id3v1) v2List_->show();
    showRow(ListKind::v2, v2List_->currentRow());
  }
  // The new page loses the fields the formats fill.
  TakeAwayFormatFields(*ctx_);
  showPageFieldStates();
}

void MainWindow::carryCurrentFile(ListKind from, ListKind to) {
  const int row = listPane(from)->currentRow();
  listPane(to)->makeCurrent(row < 0 ? -1 : FindRowByPath(workspace_, to, RowPath(workspace_, from, row)));
}

void MainWindow::showRow(ListKind list, int row) {
  mpegPanel_->showRow(workspace_, list, row);
  // With several files selected, the page marks the fields whose values differ.
  const std::vector<int> selected = listPane(list)->selectedRows();
  if (list == ListKind::v1) {
    v1Page_->fillFromSelection(workspace_, row, selected);
    return;
  }
  showCoversSoon();
  if (ctx_->currentTab == Tab::lyrics) {
    lyricsPage_->showLyrics(RowLyrics(workspace_, row));
  } else {
    v2Page_->fillFromSelection(workspace_, row, selected);
  }
}

}  // namespace virelo::ui
