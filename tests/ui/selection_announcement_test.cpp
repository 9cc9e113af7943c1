// SPDX-License-Identifier: GPL-3.0-or-later
// The cell a screen reader is told about when a table's selection changes: the first cell
// of the change, named by a child number that the table's own accessible interface turns
// back into that cell, found without asking the model about every cell of the change.
#include <QtTest>

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <vector>

#include "ui/lists/selection_announcement.h"

using virelo::ui::FirstCellChild;

namespace {

// Listing every cell of a selection asks the model for the flags of each cell.
class CountingModel : public QStandardItemModel {
 public:
  CountingModel(int rows, int columns) : QStandardItemModel(rows, columns) {}
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    ++flagsAsked;
    return QStandardItemModel::flags(index);
  }
  mutable int flagsAsked = 0;
};

constexpr int kRows = 2000;
constexpr int kColumns = 7;

QItemSelection Rows(const CountingModel& model, std::initializer_list<std::pair<int, int>> runs) {
  QItemSelection selection;
  for (const auto& [first, last] : runs) selection.select(model.index(first, 0), model.index(last, kColumns - 1));
  return selection;
}

// The cell the table's accessible interface gives for a child number, as "row,column".
QString CellOfChild(QTableView& view, int child) {
  if (child < 0) return QStringLiteral("none");
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(&view)->child(child);
  QAccessibleTableCellInterface* table = cell != nullptr ? cell->tableCellInterface() : nullptr;
  if (table == nullptr) return QStringLiteral("not a cell");
  return QStringLiteral("%1,%2").arg(table->rowIndex()).arg(table->columnIndex());
}

}  // namespace

class SelectionAnnouncementTest : public QObject {
  Q_OBJECT

 private slots:
  void namesTheFirstCellWithoutListingTheCells();
};

void SelectionAnnouncementTest::namesTheFirstCellWithoutListingTheCells() {
  CountingModel model(kRows, kColumns);
  QItemSelection afterGoneRows = Rows(model, {{40, 59}});
  afterGoneRows.prepend(QItemSelectionRange());  // a range whose rows are gone
  struct Case {
    const char* name;
    QItemSelection change;
    QString cell;
  };
  const std::vector<Case> cases = {
      {"every row", Rows(model, {{0, kRows - 1}}), QStringLiteral("0,0")},
      // The first range as the selection lists it, as QTableView names it.
      {"inverted", Rows(model, {{500, kRows - 1}, {0, 9}}), QStringLiteral("500,0")},
      {"the last row", Rows(model, {{kRows - 1, kRows - 1}}), QStringLiteral("%1,0").arg(kRows - 1)},
      {"a range of gone rows first", afterGoneRows, QStringLiteral("40,0")},
      {"no cell", {}, QStringLiteral("none")},
  };
  for (const bool headerShown : {false, true}) {
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setVisible(headerShown);  // the file lists hide theirs
    for (const Case& c : cases) {
      qInfo("%s, vertical header %s", c.name, headerShown ? "shown" : "hidden");
      model.flagsAsked = 0;
      const int child = FirstCellChild(c.change);
      QCOMPARE(model.flagsAsked, 0);
      QCOMPARE(CellOfChild(view, child), c.cell);
    }
  }
}

QTEST_MAIN(SelectionAnnouncementTest)
#include "selection_announcement_test.moc"
