// SPDX-License-Identifier: GPL-3.0-or-later
// Edit → Undo driven as a user drives it: Ctrl+Z in the list takes the last batch back,
// also in the next run of the program; inside a text box Ctrl+Z stays the box's own.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "support/child_process.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::Tab;
using virelo::test::ReadFile;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

// Finds a named control on the tag page of a tab and ends the run with qFatal when it is missing.
template <typename T>
T* PageControl(ui::MainWindow& window, Tab tab, const char* name) {
  T* control = window.tagPage(tab)->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s on the page", name);
  return control;
}

QString MutagenTitle(const std::string& path) {
  // Reads the title with the mutagen Python library in a shell, apart from the program's own
  // reader; UTF-8 output matches fromStdString, stderr is merged into the output, so an error
  // fails the comparison, and trimmed drops the newline.
  return QString::fromStdString(virelo::test::ShellOutput(
                                    "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
                                    "from mutagen.id3 import ID3\n"
                                    "print(ID3(sys.argv[1])[\"TIT2\"].text[0])' '" + path + "' 2>&1"))
      .trimmed();
}

// Selects both files on the ID3v2.x tab and writes `title` into them with F3.
void WriteTitleWithF3(WindowDriver& driver, const QString& title) {
  ui::MainWindow& window = driver.window();
  // Ctrl+2 is expected to bring up the ID3v2.x tab, whose list is clicked next.
  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
  driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
  // The Control modifier adds b.mp3 to the selection instead of replacing a.mp3.
  driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "b.mp3"), Qt::ControlModifier);
  // None clears the field boxes and Title is then checked, so the F3 write carries only the title.
  QTest::mouseClick(PageControl<QPushButton>(window, Tab::id3v2, "button1083"), Qt::LeftButton);  // None
  QTest::mouseClick(PageControl<QCheckBox>(window, Tab::id3v2, "check1024"), Qt::LeftButton);     // Title
  auto* box = PageControl<QLineEdit>(window, Tab::id3v2, "edit1000");
  box->setFocus();
  // Selecting everything first makes the typed title replace the old text.
  box->selectAll();
  QTest::keyClicks(box, title);
  QTest::keyClick(&window, Qt::Key_F3);
}

// The Edit menu's item for an action, as a screen reader finds it.
QAccessibleInterface* MenuItemOf(ui::MainWindow& window, QAction* action) {
  // Walks the menus of the menu bar, skipping any that do not hold the action, and returns the
  // accessible child whose object is the action.
  for (QAction* top : window.menuBar()->actions()) {
    QMenu* menu = top->menu();
    if (menu == nullptr || !menu->actions().contains(action)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    for (int i = 0; face != nullptr && i < face->childCount(); ++i) {
      if (face->child(i)->object() == action) return face->child(i);
    }
  }
  // qFatal does not return, so no value is needed after it.
  qFatal("no menu item for %s", qPrintable(action->objectName()));
}

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  // The record of the batch outlives the window: the next run still offers to take it back.
  void ctrlZInTheListGivesTheFilesBackTheirBytesAlsoAfterARestart() {
    UiFixture fixture;
    const std::string a = fixture.addMp3("a.mp3", {{"TIT2", "one"}, {"TPE1", "Someone"}});
    const std::string b = fixture.addMp3("b.mp3", {{"TIT2", "two"}});
    const auto aBefore = ReadFile(a);
    const auto bBefore = ReadFile(b);
    {
      WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
      QAction* undo = driver.window().action(ui::kUndo);
      QVERIFY(undo != nullptr);
      QCOMPARE(undo->objectName(), QStringLiteral("action57643"));
      // Nothing has been written yet, so there is nothing to undo.
      QVERIFY(!undo->isEnabled());
      // A title longer than the tags' padding: both files are rewritten through a copy.
      WriteTitleWithF3(driver, QStringLiteral("A new title that is longer than the room the tags have left"));
      QCOMPARE(MutagenTitle(a), QStringLiteral("A new title that is longer than the room the tags have left"));
      QVERIFY(undo->isEnabled());
      QCOMPARE(undo->text(), QStringLiteral("&Undo Write Tags"));
    }
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QAction* undo = window.action(ui::kUndo);
    QVERIFY(undo->isEnabled());
    // The accessible name is the menu text without the ampersand.
    QCOMPARE(undo->property("accessibleName").toString(), QStringLiteral("Undo Write Tags"));
    QTableView* list = window.currentListPane()->tableView();
    // Focus goes to the list, so Ctrl+Z reaches the window's Undo and not a text box.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);

    // Both files must match their old bytes exactly, not only their titles.
    QVERIFY(ReadFile(a) == aBefore);
    QVERIFY(ReadFile(b) == bBefore);
    QCOMPARE(MutagenTitle(a), QStringLiteral("one"));
    QCOMPARE(MutagenTitle(b), QStringLiteral("two"));
    // Both files of the batch were taken back, so the count reads 2 of 2.
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Undone 2 of 2 Files"));
    QCOMPARE(driver.cell(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"), "Title"), QStringLiteral("one"));
    // After the undo the action is disabled again and its text no longer names a batch.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
  }

  // Ctrl+Z in a text box takes back the typing; the menu item, pressed through the
  // accessibility interface, takes back the batch; a deletion leaves nothing to undo.
  void ctrlZInATextBoxIsTheBoxsOwnUndo() {
    UiFixture fixture;
    const std::string a = fixture.addMp3("a.mp3", {{"TIT2", "one"}});
    const std::string b = fixture.addMp3("b.mp3", {{"TIT2", "two"}});
    const auto aBefore = ReadFile(a);
    const auto bBefore = ReadFile(b);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    WriteTitleWithF3(driver, QStringLiteral("New"));
    const auto aWritten = ReadFile(a);
    // The write changed a.mp3's bytes, so the undo below has something to take back.
    QVERIFY(aWritten != aBefore);

    auto* box = PageControl<QLineEdit>(window, Tab::id3v2, "edit1000");
    box->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typing is appended.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("xyz"));
    QVERIFY(box->text().endsWith(QStringLiteral("xyz")));
    // Ctrl+Z here must only take back the typing: the file keeps its written bytes and the batch
    // can still be undone.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(!box->text().contains(QStringLiteral("xyz")), qPrintable(box->text()));
    QVERIFY(ReadFile(a) == aWritten);
    QVERIFY(window.action(ui::kUndo)->isEnabled());

    // The menu item is pressed through its accessible action, as a screen reader would press it.
    QAccessibleInterface* item = MenuItemOf(window, window.action(ui::kUndo));
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Undo Write Tags"));
    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(ReadFile(a) == aBefore);
    QVERIFY(ReadFile(b) == bBefore);

    WriteTitleWithF3(driver, QStringLiteral("Again"));
    QVERIFY(window.action(ui::kUndo)->isEnabled());
    // The deletion asks a question; answering yes lets it go ahead.
    WindowDriver::answerQuestions(true);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "b.mp3"));
    QTest::keyClick(window.currentListPane()->tableView(), Qt::Key_F9);
    // After the deletion there is nothing left to undo, and a.mp3 keeps the title written last.
    QVERIFY(!window.action(ui::kUndo)->isEnabled());
    QCOMPARE(MutagenTitle(a), QStringLiteral("Again"));
  }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
