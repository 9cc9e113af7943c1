// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/file_list_pane.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "model/sort_list.h"
#include "operations/find_item.h"
#include "operations/list_rows.h"
#include "ui/lists/file_list_model.h"
#include "ui/lists/file_list_view.h"
#include "ui/lists/list_context_menu.h"
#include "ui/lists/row_spans.h"
#include "ui/lists/tracking_selection_model.h"
#include "ui/main_window/command_ids.h"

namespace virelo::ui {

namespace {

// The width the columns are laid out for when the list is not on screen yet.
constexpr int kUnshownClientWidth = 760;
// The path box holds at most this many characters.
constexpr int kPathBoxLength = 1024;

// The initial width of each column for a list of client width w; the ID3v2.x list has
// Lyrics and Picture before Status.
std::vector<int> InitialWidths(ListKind list, int w) {
  // For w = 760 with integer division: 380, 190, 47, 95, 63, and (2 * 190) / 3 = 126. That gives
  // 22 widths here, then 2 more for the ID3v2.x list, and Status last. Column order must match the
  // list's column numbers.
  std::vector<int> widths = {2 * (w / 4), w / 4,  w / 4,  w / 4,  w / 16, w / 4,  w / 16, w / 8,
                             w / 8,       w / 8,  w / 8,  w / 12, w / 12, (2 * (w / 4)) / 3,
                             w / 8,       w / 12, w / 8,  w / 12, w / 16, w / 16, w / 16, w / 16};
  // The two extra columns are inserted before the Status width, which is pushed last for both
  // lists.
  if (list == ListKind::v2) widths.insert(widths.end(), {w / 16, w / 16});
  widths.push_back(w / 12);  // Status
  return widths;
}

}  // namespace

// Turns selection tracking off for one scope and restores the earlier value on exit, so nested
// pauses leave it off until the outermost ends. Programmatic selection changes inside it emit
// neither aboutToChangeSelection nor currentRowChanged.
class FileListPane::TrackingPause {
 public:
  explicit TrackingPause(FileListPane& pane) : pane_(pane), was_(pane.tracking_) { pane_.tracking_ = false; }
  ~TrackingPause() { pane_.tracking_ = was_; }
  TrackingPause(const TrackingPause&) = delete;
  TrackingPause& operator=(const TrackingPause&) = delete;

 private:
  FileListPane& pane_;
  bool was_;
};

FileListPane::FileListPane(Workspace& workspace, ListKind list, QWidget* parent)
    : QWidget(parent), workspace_(workspace), list_(list) {
  model_ = new FileListModel(workspace_, list_, this);
  buildView();
  pathBox_ = new QLineEdit(this);
  pathBox_->setObjectName(QStringLiteral("edit1008"));
  pathBox_->setAccessibleName(QStringLiteral("File path"));
  pathBox_->setReadOnly(true);
  pathBox_->setMaxLength(kPathBoxLength);
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("static1007"));
  statusLabel_->setAccessibleName(QStringLiteral("Status of the current file"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setTextFormat(Qt::PlainText);
  statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_, 1);
  layout->addWidget(pathBox_);
  layout->addWidget(statusLabel_);
  contextMenu_ = CreateListContextMenu(this);
  // Only actions that carry a command id in their data are wired; each one runs that id through
  // runMenuCommand.
  for (QAction* action : contextMenu_->findChildren<QAction*>()) {
    if (!action->data().isValid()) continue;
    const int command = action->data().toInt();
    connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
  }
  connectTracking();
  connect(model_, &FileListModel::renamedInPlace, this, &FileListPane::afterRename);
}

QTableView* FileListPane::tableView() const { return view_; }

void FileListPane::buildView() {
  view_ = new FileListView(this);
  const bool v1 = list_ == ListKind::v1;
  view_->setObjectName(v1 ? QStringLiteral("list1063") : QStringLiteral("list1064"));
  view_->setAccessibleName(v1 ? QStringLiteral("ID3v1.1 list") : QStringLiteral("ID3v2.x list"));
  view_->setModel(model_);
  selection_ = new TrackingSelectionModel(model_, this);
  view_->setSelectionModel(selection_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A click on an already selected cell starts an edit; flags() limits it to the FileName column.
  view_->setEditTriggers(QAbstractItemView::SelectedClicked);
  view_->setShowGrid(true);
  view_->setWordWrap(false);
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed rows of one text line plus 4 pixels.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  QHeaderView* header = view_->horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setStretchLastSection(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Before the list is on screen the viewport has no useful width, so a fixed one stands in.
  setInitialWidths(view_->isVisible() ? view_->viewport()->width() : kUnshownClientWidth);
  applyLayout({DefaultColumnOrder(ColumnCount(list_)), {}});
  connect(header, &QHeaderView::sectionClicked, this, &FileListPane::sortByColumn);
}

void FileListPane::setInitialWidths(int clientWidth) {
  const std::vector<int> widths = InitialWidths(list_, clientWidth);
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    view_->horizontalHeader()->resizeSection(column, widths[static_cast<std::size_t>(column)]);
  }
}

void FileListPane::connectTracking() {
  connect(selection_, &TrackingSelectionModel::aboutToChange, this, &FileListPane::selectionAboutToChange);
  connect(selection_, &QItemSelectionModel::selectionChanged, this, &FileListPane::selectionChanged);
  connect(selection_, &QItemSelectionModel::currentRowChanged, this, &FileListPane::selectionChanged);
  // Selection changes made while a key or mouse input is in progress are gathered and finished
  // once, when the outermost input ends.
  connect(view_, &FileListView::inputStarted, this, [this] { ++inputDepth_; });
  connect(view_, &FileListView::inputEnded, this, &FileListPane::inputEnded);
  connect(view_, &FileListView::commandKey, this, &FileListPane::commandRequested);
  connect(view_, &FileListView::selectAllKey, this, &FileListPane::selectAllItems);
  connect(view_, &FileListView::typeAhead, this, &FileListPane::findTypedName);
  connect(view_, &FileListView::contextMenuWanted, this, &FileListPane::openContextMenu);
}

// Pending edits belong to the row that is current before the change, so they are
// committed before it, once per user action.
void FileListPane::selectionAboutToChange() {
  // announced_ lets the signal out once per tracked change; finishTrackedChange resets it.
  if (!tracking_ || announced_) return;
  announced_ = true;
  emit aboutToChangeSelection();
}

void FileListPane::selectionChanged() {
  if (!tracking_) return;
  changed_ = true;
  // Outside an input the change finishes at once; inside one, inputEnded finishes it.
  if (inputDepth_ == 0) finishTrackedChange();
}

void FileListPane::inputEnded() {
  // The depth never drops below zero, even if an end arrives without a start.
  if (inputDepth_ > 0) --inputDepth_;
  if (inputDepth_ == 0) finishTrackedChange();
}

void FileListPane::finishTrackedChange() {
  // announced_ is reset even when nothing changed, so the next change announces itself again.
  announced_ = false;
  if (!changed_) return;
  changed_ = false;
  const QModelIndex current = selection_->currentIndex();
  // The view's current index is a model row; it is mapped back to the list's row.
  setCurrent(current.isValid() ? model_->sourceRow(current.row()) : -1);
  emit currentRowChanged(currentRow_);
}

// Returns -1 for a row the workspace no longer has or one the filter hides.
int FileListPane::shownRow(int row) const { return IsValidRow(workspace_, list_, row) ? model_->modelRow(row) : -1; }

void FileListPane::setCurrent(int row) {
  const int shown = shownRow(row);
  // A row that is not shown cannot be current: the path box and the status label are then emptied.
  currentRow_ = shown >= 0 ? row : -1;
  pathBox_->setText(currentRow_ >= 0 ? QString::fromStdString(RowPath(workspace_, list_, currentRow_)) : QString());
  // The Status text is read through the model, so it matches what the cell shows.
  statusLabel_->setText(currentRow_ >= 0 ? model_->index(shown, StatusColumn(list_)).data().toString() : QString());
}

std::vector<int> FileListPane::selectedRows() const {
  std::vector<int> rows;
  for (const RowSpan& span : RowSpansOf(selection_->selection())) {
    for (int row = span.first; row <= span.last; ++row) rows.push_back(model_->sourceRow(row));
  }
  return rows;
}

void FileListPane::selectOnly(int row) {
  // Programmatic selection: the pause keeps it from being announced as a user change.
  TrackingPause pause(*this);
  const int shown = shownRow(row);
  if (shown >= 0) {
    const QModelIndex index = model_->index(shown, kFileNameColumn);
    selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
  } else {
    selection_->clear();
  }
}

void FileListPane::clear() {
  TrackingPause pause(*this);
  view_->cancelEditing();
  filterTexts_.Clear();
  model_->showNoRows();
  setCurrent(-1);
}

void FileListPane::reloaded() {
  TrackingPause pause(*this);
  view_->cancelEditing();
  // The load leaves both lists sorted by FileName, ascending, with their row index built.
  sortColumn_ = kFileNameColumn;
  ascending_ = true;
  filterTexts_.Clear();
  showMatchingRows();
  setCurrent(-1);
}

void FileListPane::rowChanged(int row) {
  // The row's folded text is refreshed so that the next filter match sees its new values.
  filterTexts_.Refresh(workspace_, list_, row);
  model_->refreshRow(row);
  if (row == currentRow_) setCurrent(row);
}

void FileListPane::rowsRemoved(const std::vector<int>& rows) {
  TrackingPause pause(*this);
  view_->cancelEditing();
  // The rows below the removed ones have new numbers: their texts are folded anew when
  // the filter is matched next.
  filterTexts_.Clear();
  // Example: rows {7, 3, 4, 3} with row 6 current give gone {3, 4, 7}. The current row is not
  // gone, two gone rows are below it, so it becomes row 4.
  std::vector<int> gone = rows;
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  const bool currentGone = std::binary_search(gone.begin(), gone.end(), currentRow_);
  const auto below = std::lower_bound(gone.begin(), gone.end(), currentRow_) - gone.begin();
  // From the last run back, so that the numbers of the runs still to go stay valid.
  for (auto last = gone.rbegin(); last != gone.rend();) {
    auto first = last;
    while (std::next(first) != gone.rend() && *std::next(first) == *first - 1) ++first;
    model_->rowsGone(*first, *last);
    last = std::next(first);
  }
  // The view would move the focus to a neighbour of a removed current row; no row is current then.
  if (currentGone) selection_->clearCurrentIndex();
  // A current row that was not removed moves up by the number of removed rows below it.
  setCurrent(currentGone || currentRow_ < 0 ? -1 : currentRow_ - static_cast<int>(below));
}

void FileListPane::makeCurrent(int row) {
  selectOnly(row);
  view_->setFocus();
  setCurrent(row);
}

void FileListPane::selectAllItems() {
  // An existing selection keeps its current row. Only when nothing was selected does the first
  // shown row become current. That path returns from the block early, and the pause still ends.
  const bool hadSelection = selection_->hasSelection();
  const int rows = model_->rowCount();
  if (rows == 0) return;
  {
    TrackingPause pause(*this);
    selection_->select(SelectionOfRows({{0, rows - 1}}, *model_), QItemSelectionModel::Select);
    if (hadSelection) return;
    selection_->setCurrentIndex(model_->index(0, kFileNameColumn), QItemSelectionModel::NoUpdate);
  }
  setCurrent(model_->sourceRow(0));
  emit currentRowChanged(currentRow_);
}

void FileListPane::invertSelection() {
  const int rows = model_->rowCount();
  // Example: 5 rows shown with 1..2 selected give spans {0..0} and {3..4}; model row 0 becomes
  // current.
  const RowSpans inverted = ComplementOf(RowSpansOf(selection_->selection()), rows);
  {
    TrackingPause pause(*this);
    selection_->select(SelectionOfRows(inverted, *model_), QItemSelectionModel::ClearAndSelect);
    if (inverted.empty()) {
      selection_->clearCurrentIndex();
    } else {
      selection_->setCurrentIndex(model_->index(inverted.front().first, kFileNameColumn), QItemSelectionModel::NoUpdate);
    }
  }
  setCurrent(inverted.empty() ? -1 : model_->sourceRow(inverted.front().first));
  emit currentRowChanged(currentRow_);
}

void FileListPane::startRename() {
  // Nothing is edited when the current row is not shown.
  const int shown = shownRow(currentRow_);
  if (shown < 0) return;
  view_->setFocus();
  view_->edit(model_->index(shown, kFileNameColumn));
}

void FileListPane::afterRename(int row, bool succeeded) {
  if (row == currentRow_) setCurrent(row);
  emit renamedInPlace(row, succeeded);
}

void FileListPane::sortByColumn(int column) {
  TrackingPause pause(*this);
  // Clicking the same column again flips the direction; a new column starts ascending.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  // Name and path are taken before sorting, because the current row's number changes with the
  // order.
  const std::string name = currentRow_ >= 0 ? RowLocation(workspace_, list_, currentRow_).fileName : "";
  const std::string path = currentRow_ >= 0 ? RowPath(workspace_, list_, currentRow_) : "";
  if (listRowCount() > 0) {
    view_->cancelEditing();
    selection_->clear();
    // With a filter on, the list is sorted and the shown rows are matched anew in the new order,
    // which resets the model. Without one, the view is told of a reorder only.
    if (model_->filtered()) {
      // The rows the filter shows are found anew in the new order.
      SortList(workspace_, list_, sortColumn_, ascending_);
      filterTexts_.Clear();
      showMatchingRows();
    } else {
      model_->rowsReordered([&] { SortList(workspace_, list_, sortColumn_, ascending_); });
    }
  }
  // The same name first, then the same path among the rows of that name.
  const int found = name.empty() ? -1 : FindRowByPath(workspace_, list_, path);
  selectOnly(found);
  view_->setFocus();
  setCurrent(found);
  emit currentRowChanged(found);
}

void FileListPane::findTypedName(const QString& text, int start) {
  // `start` and the row found are rows of the model: with a filter on, only the rows shown.
  const int row = model_->filtered()
                      ? FindItemAmong(workspace_, list_, model_->shownRows(), start, text.toStdString(), FindMatch::prefix)
                      : FindItem(workspace_, list_, start, text.toStdString(), FindMatch::prefix);
  if (row < 0) return;
  const QModelIndex index = model_->index(row, kFileNameColumn);
  selection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
}

void FileListPane::runMenuCommand(int command) {
  if (command == kListSelectAllItems) {
    selectAllItems();
  } else if (command == kListInvertSelection) {
    invertSelection();
  } else {
    emit commandRequested(command);
  }
}

void FileListPane::openContextMenu(const QPoint& globalPos) {
  // For the ID3v1.1 list the current row is announced again before the menu opens.
  if (list_ == ListKind::v1) emit currentRowChanged(currentRow_);
  emit contextMenuOpening(currentRow_);
  contextMenu_->popup(globalPos);
}

void FileListPane::applyLayout(const ColumnLayout& layout) {
  QHeaderView* header = view_->horizontalHeader();
  const int columns = ColumnCount(list_);
  // An order is applied only when it names every column. Each step moves the logical column from
  // its present visual place to `position`; out-of-range numbers are skipped.
  if (static_cast<int>(layout.order.size()) == columns) {
    for (int position = 0; position < columns; ++position) {
      const int column = layout.order[static_cast<std::size_t>(position)];
      if (column >= 0 && column < columns) header->moveSection(header->visualIndex(column), position);
    }
  }
  // Fewer widths than columns resize the first columns only; extra widths are ignored.
  const int widths = std::min(static_cast<int>(layout.widths.size()), columns);
  for (int column = 0; column < widths; ++column) {
    header->resizeSection(column, layout.widths[static_cast<std::size_t>(column)]);
  }
}

ColumnLayout FileListPane::layout() const {
  const QHeaderView* header = view_->horizontalHeader();
  ColumnLayout layout;
  // order lists logical columns by visual position; widths are indexed by logical column, as
  // applyLayout reads them.
  for (int position = 0; position < header->count(); ++position) layout.order.push_back(header->logicalIndex(position));
  for (int column = 0; column < header->count(); ++column) layout.widths.push_back(header->sectionSize(column));
  return layout;
}

void FileListPane::setColours(const ListColours& colours) { model_->setColours(colours); }

int FileListPane::shownRowCount() const { return model_->rowCount(); }

int FileListPane::listRowCount() const { return RowCount(workspace_, list_); }

std::vector<int> FileListPane::matchingRows() {
  prepareFilter();
  return filterTexts_.MatchingRows(filter_);
}

void FileListPane::prepareFilter() {
  // The folded texts are rebuilt when none are built, or when the list's row count no longer
  // matches them.
  if (!filterTexts_.built() || filterTexts_.rowCount() != listRowCount()) filterTexts_.Build(workspace_, list_);
}

void FileListPane::showMatchingRows() {
  if (filter_.active()) {
    model_->showRows(matchingRows());
  } else {
    model_->showAllRows();
  }
}

const ListFilter& FileListPane::setFilter(const std::string& text) {
  filter_ = ParseListFilter(text, list_);
  // No filter now and none before: nothing on screen changes.
  if (!filter_.active() && !model_->filtered()) return filter_;
  std::vector<int> shown = filter_.active() ? matchingRows() : std::vector<int>();
  // The same rows still match, so the model is not reset and the selection stays.
  if (model_->filtered() && filter_.active() && shown == model_->shownRows()) return filter_;
  const std::vector<int> selected = selectedRows();
  const auto stays = [&](int row) { return !filter_.active() || std::binary_search(shown.begin(), shown.end(), row); };
  // Checks whether the new filter would hide the current row or any selected row.
  const bool hidesChosen = (currentRow_ >= 0 && !stays(currentRow_)) || !std::all_of(selected.begin(), selected.end(), stays);
  if (hidesChosen && tracking_) {
    // The current file's pending edits are written before it leaves the list.
    emit aboutToChangeSelection();
    // Pending edits written in answer to the signal can change row texts, so the rows are matched
    // again.
    if (filter_.active()) shown = matchingRows();
  }
  // setCurrent(before) keeps the current row when it is still shown, and drops it to -1 otherwise;
  // only a drop is announced.
  const int before = currentRow_;
  {
    TrackingPause pause(*this);
    view_->cancelEditing();
    if (filter_.active()) {
      model_->showRows(std::move(shown));
    } else {
      model_->showAllRows();
    }
    reselect(selected);
  }
  setCurrent(before);
  if (currentRow_ != before) emit currentRowChanged(currentRow_);
  return filter_;
}

void FileListPane::reselect(const std::vector<int>& rows) {
  RowSpans spans;
  // Consecutive shown rows are merged into spans. Example: selected list rows {2, 3, 7} under a
  // filter showing {2, 3, 5, 7} become model rows 0, 1, 3, which gives spans {0..1} and {3..3}.
  for (int row : rows) {
    const int shown = shownRow(row);
    if (shown < 0) continue;
    if (!spans.empty() && spans.back().last + 1 == shown) {
      spans.back().last = shown;
    } else {
      spans.push_back({shown, shown});
    }
  }
  if (!spans.empty()) selection_->select(SelectionOfRows(spans, *model_), QItemSelectionModel::ClearAndSelect);
  // The current index is set with NoUpdate so that it does not change the selection just made.
  const int current = shownRow(currentRow_);
  if (current >= 0) {
    const QModelIndex index = model_->index(current, kFileNameColumn);
    selection_->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view_->scrollTo(index);
  }
}

}  // namespace virelo::ui
