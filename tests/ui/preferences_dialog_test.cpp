// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog driven as a user drives it; the checks read the settings it
// hands back.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "model/list_columns.h"
#include "ui/preferences/preferences_dialog.h"

using virelo::ColumnLayout;
using virelo::FieldSwitches;
using virelo::FindColumn;
using virelo::ListColours;
using virelo::ListKind;
using virelo::Settings;
using virelo::ui::PreferencesDialog;
using virelo::ui::PreferencesPage;

namespace {

// Looks the control up among the descendants of the page's widget and stops the whole run with
// qFatal when the page has no widget or no child of that type and name, so a renamed control fails
// here instead of as a null dereference later.
template <typename T>
T* Control(PreferencesDialog& dialog, PreferencesPage page, const char* name) {
  QWidget* widget = dialog.pageWidget(page);
  T* control = widget ? widget->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  if (control == nullptr) qFatal("no control %s on the page", name);
  return control;
}

// QTest sends a real press and release at the button's centre, so the button reacts as it does to
// a user's click.
void Click(PreferencesDialog& dialog, PreferencesPage page, const char* name) {
  QTest::mouseClick(Control<QAbstractButton>(dialog, page, name), Qt::LeftButton);
}

// The dialog's own buttons: "button1" OK, "button2" Cancel.
void ClickDialogButton(PreferencesDialog& dialog, const char* name) {
  // The search is limited to the dialog's direct children, so a control deeper inside a page that
  // shares the name is not found instead.
  auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
  if (button == nullptr) qFatal("no dialog button %s", name);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Item texts in row order, top to bottom, so the checks below also check the order.
QStringList Texts(const QListWidget* box) {
  QStringList texts;
  for (int row = 0; row < box->count(); ++row) texts << box->item(row)->text();
  return texts;
}

// A click on a line of a multiple-selection box toggles its selection.
void ClickLine(QListWidget* box, const QString& text) {
  // Exactly one line with this exact text is required; none or a duplicate ends the run.
  const QList<QListWidgetItem*> found = box->findItems(text, Qt::MatchExactly);
  if (found.size() != 1) qFatal("no line %s", qPrintable(text));
  // Scrolling first keeps the item's rectangle inside the viewport; a click on a rectangle outside
  // it would miss the line.
  box->scrollToItem(found.front());
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(found.front()).center());
}

// Lists the selected lines in row order, not in the order they were clicked.
QStringList SelectedTexts(const QListWidget* box) {
  QStringList texts;
  for (int row = 0; row < box->count(); ++row) {
    if (box->item(row)->isSelected()) texts << box->item(row)->text();
  }
  return texts;
}

// Turns column names into their column numbers for the list, keeping the order of the names, so a
// box's lines can be compared with a saved order vector.
std::vector<int> ColumnsNamed(ListKind list, const QStringList& names) {
  std::vector<int> columns;
  for (const QString& name : names) columns.push_back(FindColumn(list, name.toStdString()));
  return columns;
}

// Geometry and mouse clicks are only meaningful once the window is exposed, so the run stops if
// that never happens.
void Open(PreferencesDialog& dialog) {
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) qFatal("the dialog was not shown");
}

// Known values in every field the tests touch: the colours of both lists, the prefix words, seven
// copy switches alternating from true, and a width of 60 for every ID3v1.1 column, so a reset, an
// edit or a cancel shows in the result.
Settings Customised() {
  Settings s;
  s.preferences.id3v1Colours = {1, 2, 3, 4};
  s.preferences.id3v2Colours = {5, 6, 7, 8};
  s.preferences.prefixWords = "Von";
  s.preferences.copyFields = {true, false, true, false, true, false, true};
  s.id3v1Columns.widths.assign(virelo::kID3v1ColumnCount, 60);
  return s;
}

}  // namespace

// Each slot builds its own dialog, drives it with clicks and keys and compares the Settings that
// the dialog's result() hands back; dialog.QDialog::result() is the accept or reject code instead.
class PreferencesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void treeHoldsTheTenPagesUnderTheirParentsAndAnUnknownStartShowsTheColumns() {
    // 42 is not a page, so the dialog must fall back to a start page, checked below to be the
    // ID3v1.1 columns page.
    PreferencesDialog dialog(Settings{}, static_cast<PreferencesPage>(42), nullptr);
    auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("tree1010"));
    QVERIFY(tree != nullptr);
    QStringList shown;
    // The iterator walks the tree depth first in display order, so each child line follows its
    // parent; a child is written as "parent > child".
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
      shown << ((*it)->parent() ? (*it)->parent()->text(0) + " > " : QString()) + (*it)->text(0);
    }
    QCOMPARE(shown, (QStringList{"ID3v1.1 Tab", "ID3v1.1 Tab > ID3v1.1 Export Tags",
                                 "ID3v1.1 Tab > ID3v1.1 Show/Hide Columns", "ID3v2.x Tab",
                                 "ID3v2.x Tab > ID3v2.x Export Tags", "ID3v2.x Tab > ID3v2.x Show/Hide Columns",
                                 "Correct Case", "Colors", "Copy Tags", "Miscellaneous"}));
    QCOMPARE(dialog.currentPage(), PreferencesPage::id3v1Columns);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("ID3v1.1 Show/Hide Columns"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
  }

  // OK and Cancel stay where they are from page to page, and the column boxes show every
  // column name without scrolling.
  void everyPageHasTheSizeOfTheLargestAndTheColumnBoxesShowEveryName() {
    // Size and OK position are taken once on the first page and compared after each page switch.
    PreferencesDialog dialog(Settings{}, PreferencesPage::id3v1Tab, nullptr);
    Open(dialog);
    const QSize first = dialog.size();
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("button1"), Qt::FindDirectChildrenOnly);
    const QRect okAt = ok->geometry();
    for (int i = 0; i < virelo::ui::kPreferencesPageCount; ++i) {
      const auto page = static_cast<PreferencesPage>(i);
      dialog.showPage(page);
      // Lets the page switch settle before the size and the button geometry are read.
      QCoreApplication::processEvents();
      QCOMPARE(dialog.size(), first);
      QCOMPARE(ok->geometry(), okAt);
      const QList<QListWidget*> boxes = dialog.pageWidget(page)->findChildren<QListWidget*>();
      // The height of a line is the largest first-row hint among the page's boxes, at least 1, so
      // the division below never divides by zero.
      int lineHeight = 1;
      for (const QListWidget* box : boxes) lineHeight = std::max(lineHeight, box->sizeHintForRow(0));
      for (QListWidget* box : boxes) {
        // The ID3v1.1 columns and export pages hold ID3v1.1 columns; any other page is measured
        // against the ID3v2 count, and a page without boxes skips this loop.
        const int columns = virelo::ColumnCount(page == PreferencesPage::id3v1Columns || page == PreferencesPage::id3v1Export
                                                    ? ListKind::v1
                                                    : ListKind::v2);
        // Either box may come to hold every column.
        const int lines = box->viewport()->height() / lineHeight;
        // Integer division rounds down, so a part-shown last line does not count: a viewport of
        // 310 pixels with 20-pixel lines gives 15 lines, which must be at least the number of
        // columns.
        QVERIFY2(lines >= columns, qPrintable(QStringLiteral("%1: %2 of %3 lines")
                                                 .arg(box->accessibleName()).arg(lines).arg(columns)));
      }
    }
  }

  void hiddenColumnsShownAgainGetDefaultWidthsAndTheOrderOfTheBoxes() {
    Settings s = Customised();
    const int year = FindColumn(ListKind::v1, "Year");
    const int genre = FindColumn(ListKind::v1, "Genre");
    // A width of 0 puts a column in the hidden box, as the first check shows.
    s.id3v1Columns.widths[year] = 0;
    s.id3v1Columns.widths[genre] = 0;
    PreferencesDialog dialog(s, PreferencesPage::id3v1Columns, nullptr);
    // Set before the dialog is shown; the default widths of columns shown again come from the
    // first width, 1600, as the checks on Year and Genre show.
    dialog.setListClientWidths(1600, 900);
    Open(dialog);
    auto* shown = Control<QListWidget>(dialog, PreferencesPage::id3v1Columns, "list1086");
    auto* hidden = Control<QListWidget>(dialog, PreferencesPage::id3v1Columns, "list1087");
    QCOMPARE(Texts(hidden), (QStringList{"Genre", "Year"}));
    QCOMPARE(SelectedTexts(hidden), QStringList{"Genre"});  // the first line starts selected
    QCOMPARE(Texts(shown).mid(0, 3), (QStringList{"FileName", "Status", "Title"}));

    // Genre starts selected, so the click adds Year and Add moves both; they land at the top of
    // the shown box, Year above Genre.
    ClickLine(hidden, "Year");
    Click(dialog, PreferencesPage::id3v1Columns, "button1084");  // <<Add
    QVERIFY(Texts(hidden).isEmpty());
    QCOMPARE(Texts(shown).mid(0, 4), (QStringList{"Year", "Genre", "FileName", "Status"}));
    // The box's order is kept by name, to compare it with the saved order after OK.
    const QStringList order = Texts(shown);
    ClickDialogButton(dialog, "button1");  // OK

    // The qualified call reads QDialog's accept code; the unqualified result() returns Settings.
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    const ColumnLayout& layout = dialog.result().id3v1Columns;
    QCOMPARE(layout.order, ColumnsNamed(ListKind::v1, order));
    // Year shown again gets 1600 / 16 = 100, and Genre below gets 1600 / 8 = 200.
    QCOMPARE(layout.widths[year], 1600 / 16);
    QCOMPARE(layout.widths[genre], 1600 / 8);
    // A column that was never hidden keeps the 60 it had.
    QCOMPARE(layout.widths[FindColumn(ListKind::v1, "Title")], 60);
    QCOMPARE(dialog.result().id3v2Columns, s.id3v2Columns);  // a page never shown changes nothing
  }

  void columnButtonsMoveInReverseAndWrapAround() {
    Settings s;
    const QStringList rest{"CRC", "Copyright", "Status"};
    std::vector<int> exported;
    // Every ID3v2 column except the three in rest is exported, in column order, so the available
    // box holds just those three.
    for (int c = 0; c < virelo::kID3v2ColumnCount; ++c) {
      if (!rest.contains(QString::fromStdString(virelo::ColumnNames(ListKind::v2)[c]))) exported.push_back(c);
    }
    s.preferences.id3v2Export.columns = exported;
    PreferencesDialog dialog(s, PreferencesPage::id3v2Export, nullptr);
    Open(dialog);
    auto* selected = Control<QListWidget>(dialog, PreferencesPage::id3v2Export, "list1088");
    auto* available = Control<QListWidget>(dialog, PreferencesPage::id3v2Export, "list1089");
    QCOMPARE(Texts(available), rest);
    const auto page = PreferencesPage::id3v2Export;

    Click(dialog, page, "button1085");  // <<Add All
    QCOMPARE(Texts(selected).mid(0, 4), (QStringList{"Status", "Copyright", "CRC", "FileName"}));
    QVERIFY(Texts(available).isEmpty());
    // Selects Status, the top line, for the moves below.
    ClickLine(selected, "Status");
    Click(dialog, page, "button1082");  // Up: the top line wraps to the bottom
    QCOMPARE(Texts(selected).last(), QStringLiteral("Status"));
    QCOMPARE(Texts(selected).first(), QStringLiteral("Copyright"));
    Click(dialog, page, "button1083");  // Down: the bottom line wraps to the top
    QCOMPARE(Texts(selected).mid(0, 2), (QStringList{"Status", "Copyright"}));
    QCOMPARE(SelectedTexts(selected), QStringList{"Status"});
    // Status stays selected, so the click adds Title to the selection and the next Down moves both
    // lines.
    ClickLine(selected, "Title");
    Click(dialog, page, "button1083");  // Down: both one place
    QCOMPARE(Texts(selected).mid(0, 4), (QStringList{"Copyright", "Status", "CRC", "FileName"}));

    Click(dialog, page, "button1062");  // Remove>>: Status, then Title on top of it
    QCOMPARE(Texts(available), (QStringList{"Title", "Status"}));
    // Both lines are toggled into the selection before they are added back.
    ClickLine(available, "Title");
    ClickLine(available, "Status");
    Click(dialog, page, "button1084");  // <<Add: back in reverse order
    QCOMPARE(Texts(selected).mid(0, 3), (QStringList{"Status", "Title", "Copyright"}));
    // The order of the box is kept by name to compare with the saved columns.
    const QStringList finalOrder = Texts(selected);
    // One click on this box leaves id3v2Export.showPageFirst false in the result, as checked
    // below.
    Click(dialog, page, "check1090");
    ClickDialogButton(dialog, "button1");

    // The saved export columns follow the box's final order, as column numbers.
    QCOMPARE(dialog.result().preferences.id3v2Export.columns, ColumnsNamed(ListKind::v2, finalOrder));
    QVERIFY(!dialog.result().preferences.id3v2Export.showPageFirst);
  }

  void colourButtonsSetEveryListColourAndTheChooserOneRow() {
    struct Case {
      const char* button;
      ListColours v1;
      ListColours v2;
    } cases[] = {
        {"button1118", ListColours{}, ListColours{}},  // Use Defaults
        {"button1119", {0xffffff, 0, 0xffffff, 0x563412}, {0xffffff, 0, 0xffffff, 0}},  // Don't Use Colors
    };
    for (const Case& c : cases) {
      // A fresh dialog from Customised for each case, so one case's clicks do not carry over into
      // the next.
      PreferencesDialog dialog(Customised(), PreferencesPage::colours, nullptr);
      // The chooser is replaced by a function returning a fixed colour, so no modal colour window
      // blocks the test.
      dialog.setColourChooser([](QWidget*) { return QColor(0x12, 0x34, 0x56); });
      Open(dialog);
      Click(dialog, PreferencesPage::colours, "button1096");  // Edit Color: untagged text of the ID3v1.1 list
      Click(dialog, PreferencesPage::colours, c.button);
      // For Don't Use Colors only, the colour is edited again after the reset to show that such an
      // edit still lands; for Use Defaults the edit made before the reset is lost.
      if (std::string_view(c.button) == "button1119") Click(dialog, PreferencesPage::colours, "button1096");
      ClickDialogButton(dialog, "button1");
      QCOMPARE(dialog.result().preferences.id3v1Colours, c.v1);
      QCOMPARE(dialog.result().preferences.id3v2Colours, c.v2);
    }
  }

  void copyFlagsInvertWithoutThePromptFlag() {
    PreferencesDialog dialog(Customised(), PreferencesPage::copyTags, nullptr);
    Open(dialog);
    Click(dialog, PreferencesPage::copyTags, "button1093");  // Invert Selection
    QVERIFY(Control<QCheckBox>(dialog, PreferencesPage::copyTags, "check1025")->isChecked());   // Artist
    QVERIFY(!Control<QCheckBox>(dialog, PreferencesPage::copyTags, "check1030")->isChecked());  // Track
    ClickDialogButton(dialog, "button1");
    // Each of the seven switches is flipped from the alternating values of Customised.
    QCOMPARE(dialog.result().preferences.copyFields, (FieldSwitches{false, true, false, true, false, true, false}));
    // The prompt flag is still true after the invert.
    QVERIFY(dialog.result().preferences.showCopyPageFirst);
  }

  void escapeDoesNothingAndEnterPressesOk() {
    const Settings s = Customised();
    PreferencesDialog dialog(s, PreferencesPage::correctCase, nullptr);
    // Counts the helpRequested signals sent by F1 below.
    QSignalSpy help(&dialog, &PreferencesDialog::helpRequested);
    Open(dialog);
    auto* prefixes = Control<QLineEdit>(dialog, PreferencesPage::correctCase, "edit1009");
    prefixes->setFocus();
    // Everything is selected first, so the typing replaces "Von" instead of adding to it.
    prefixes->selectAll();
    QTest::keyClicks(prefixes, "Mac,Van");
    // Escape goes to the edit box, the dialog and the tree in turn; the dialog must stay open
    // after each.
    for (QWidget* target : {static_cast<QWidget*>(prefixes), static_cast<QWidget*>(&dialog),
                            dialog.findChild<QWidget*>(QStringLiteral("tree1010"))}) {
      QTest::keyClick(target, Qt::Key_Escape);
      QVERIFY(dialog.isVisible());
    }
    // The typed text survives every Escape, so none of them took the edit back.
    QCOMPARE(prefixes->text(), QStringLiteral("Mac,Van"));
    QTest::keyClick(prefixes, Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    dialog.showPage(PreferencesPage::colours);
    QTest::keyClick(&dialog, Qt::Key_F1);  // Colors has no help
    QCOMPARE(help.count(), 1);
    // Before OK, result() still equals the settings given, though the box already holds new text.
    QCOMPARE(dialog.result(), s);

    // Return is sent with the Don't Use Colors button as target; the dialog closes accepted and
    // the colours stay as given.
    QTest::keyClick(Control<QAbstractButton>(dialog, PreferencesPage::colours, "button1119"), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QCOMPARE(dialog.result().preferences.prefixWords, std::string("Mac,Van"));
    QCOMPARE(dialog.result().preferences.id3v1Colours, s.preferences.id3v1Colours);  // Enter did not press the button
  }

  void cancelChangesNothingOnAnyVisitedPage() {
    const Settings s = Customised();
    PreferencesDialog dialog(s, PreferencesPage::id3v1Columns, nullptr);
    Open(dialog);
    // Each visited page is changed before Cancel, so a leak of any one change would show in the
    // result.
    Click(dialog, PreferencesPage::id3v1Columns, "button1063");  // Remove All>>
    dialog.showPage(PreferencesPage::correctCase);
    Click(dialog, PreferencesPage::correctCase, "button1091");  // Use Defaults
    dialog.showPage(PreferencesPage::colours);
    Click(dialog, PreferencesPage::colours, "button1119");
    dialog.showPage(PreferencesPage::copyTags);
    Click(dialog, PreferencesPage::copyTags, "button1062");
    dialog.showPage(PreferencesPage::miscellaneous);
    Click(dialog, PreferencesPage::miscellaneous, "check1091");
    ClickDialogButton(dialog, "button2");  // Cancel
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Rejected));
    // After Cancel the result equals the settings given, field for field.
    QCOMPARE(dialog.result(), s);
  }
};

QTEST_MAIN(PreferencesDialogTest)
#include "preferences_dialog_test.moc"
