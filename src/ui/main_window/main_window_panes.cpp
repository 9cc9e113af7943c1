// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's lists and editor pages wired together: a selection change writes the
// edits of the file being left, the editor shows the new current row, and a change the core
// makes to a list reaches its pane.
#include <QTabWidget>

#include "model/row_index.h"
#include "operations/commit_edits.h"
#include "ui/editor/lyrics_page.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/lists/list_filter_bar.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

bool MainWindow::takeEditorValues() {
  if (!v1Page_->takeValues()) return false;
  if (!v2Page_->takeValues()) return false;
  lyricsPage_->takeValues();
  return true;
}

bool MainWindow::commitEdits(ListKind list, EditsOnFailure onFailure) {
  if (!idle()) return true;
  FileListPane* pane = listPane(list);
  TagPage* page = list == ListKind::v1 ? v1Page_ : v2Page_;
  PendingEdits edits;
  if (!page->takeValues()) return false;
  if (list == ListKind::v2) lyricsPage_->takeValues();
  edits.pageModified = page->checkModified();
  if (list == ListKind::v2) edits.lyricsEdited = lyricsPage_->checkEdited();
  if (pane->selectedRows().empty()) {
    v1Page_->setModified(false);
    v2Page_->setModified(false);
  }
  const std::string failure = CommitEdits(*ctx_, pane->currentRow(), edits);
  if (failure.empty()) return true;
  reporter_->message(failure);
  if (onFailure == EditsOnFailure::keep) {
    if (edits.pageModified) page->keepModified();
    if (edits.lyricsEdited) lyricsPage_->keepEdited();
  }
  return false;
}

void MainWindow::connectPanes() {
  for (FileListPane* pane : {v1List_, v2List_}) {
    const ListKind list = pane->list();
    connect(pane, &FileListPane::aboutToChangeSelection, this, [this, list] { commitEdits(list); });
    connect(pane, &FileListPane::currentRowChanged, this, [this, list](int row) { showRow(list, row); });
    connect(pane, &FileListPane::commandRequested, this, [this](int id) { runCommand(id); });
    connect(pane, &FileListPane::renamedInPlace, this, [this, list](int row, bool) {
      // Both lists show the file's name and Status.
      const int other = RowOfSameFile(workspace_, list, row, list == ListKind::v1 ? ListKind::v2 : ListKind::v1);
      if (other >= 0) listPane(list == ListKind::v1 ? ListKind::v2 : ListKind::v1)->rowChanged(other);
      showRow(list, row);
    });
  }
  // A right click on a row of the ID3v2.x list shows it again before the menu opens (the
  // ID3v1.1 list has shown it already through its selection).
  connect(v2List_, &FileListPane::contextMenuOpening, this, [this](int row) {
    if (ctx_->currentTab == Tab::lyrics) {
      showRow(ListKind::v2, row);
    } else {
      mpegPanel_->showRow(workspace_, ListKind::v2, row);
    }
  });
  for (TagPage* page : {v1Page_, v2Page_}) {
    connect(page, &TagPage::writeTagsRequested, this, [this] { runCommand(kWriteTags); });
  }
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
  connectCoverPanel();
  connect(filterBar_, &ListFilterBar::filterChanged, this, [this] { applyListFilter(); });
  connect(filterBar_, &ListFilterBar::boxFocused, this, [this] {
    if (idle()) currentListPane()->prepareFilter();
  });
}

void MainWindow::rowChanged(ListKind list, int row) { listPane(list)->rowChanged(row); }

void MainWindow::rowsRemoved(ListKind list, const std::vector<int>& rows) { listPane(list)->rowsRemoved(rows); }

void MainWindow::listRebuilt(ListKind list) { listPane(list)->reloaded(); }

}  // namespace virelo::ui
