// SPDX-License-Identifier: GPL-3.0-or-later
// The filter box above the lists, driven with real keys: the list shows the matching files
// only, Select All and a batch reach only those, and Escape brings every file back.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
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
using virelo::test::ReadV2;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

template <typename T>
T* Control(QWidget* root, const char* name) {
  T* control = root->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// The FileName cells the list shows, top to bottom.
QStringList ShownNames(QTableView* view) {
  QStringList names;
  for (int row = 0; row < view->model()->rowCount(); ++row) names << view->model()->index(row, 0).data().toString();
  return names;
}

QString MutagenTitle(const std::string& path) {
  return QString::fromStdString(virelo::test::ShellOutput(
                                    "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
                                    "from mutagen.id3 import ID3\n"
                                    "print(ID3(sys.argv[1])[\"TIT2\"].text[0])' '" + path + "' 2>&1"))
      .trimmed();
}

// Four files with "abc" in a tag: two in the artist (one with an accent and capitals), one
// in the album, one in the title.
void AddFourFiles(UiFixture& fixture) {
  fixture.addMp3("a.mp3", {{"TIT2", "old"}, {"TPE1", "abc One"}});
  fixture.addMp3("b.mp3", {{"TIT2", "old"}, {"TPE1", "Other"}, {"TALB", "abc live"}});
  fixture.addMp3("c.mp3", {{"TIT2", "old"}, {"TPE1", "ÀBC Two"}});
  fixture.addMp3("d.mp3", {{"TIT2", "old abc"}, {"TPE1", "Someone"}});
}

}  // namespace

class ListFilterTest : public QObject {
  Q_OBJECT

 private slots:
  void ctrlFThenTypingShowsTheMatchingFilesAndF3WritesOnlyThose() {
    UiFixture fixture;
    AddFourFiles(fixture);
    const auto hiddenBefore = ReadFile(fixture.musicFolder() + "/b.mp3");
    const auto otherBefore = ReadFile(fixture.musicFolder() + "/d.mp3");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QTableView* list = driver.list(ListKind::v2);
    driver.clickRow(ListKind::v2, 0);
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    auto* box = Control<QLineEdit>(&window, "edit1300");
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("artist:abc"));
    QCOMPARE(ShownNames(list), (QStringList{"a.mp3", "c.mp3"}));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 2 of 4 files shown"));

    driver.clickRow(ListKind::v2, 1);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->selectionModel()->selectedRows().size(), 2);
    QTest::mouseClick(Control<QPushButton>(window.tagPage(Tab::id3v2), "button1083"), Qt::LeftButton);  // None
    QTest::mouseClick(Control<QCheckBox>(window.tagPage(Tab::id3v2), "check1024"), Qt::LeftButton);     // Title
    auto* title = Control<QLineEdit>(window.tagPage(Tab::id3v2), "edit1000");
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("New Title"));
    QTest::keyClick(&window, Qt::Key_F3);

    for (const char* name : {"a.mp3", "c.mp3"}) {
      QCOMPARE(QString::fromStdString(ReadV2(fixture.musicFolder() + "/" + name).title), QStringLiteral("New Title"));
      QCOMPARE(MutagenTitle(fixture.musicFolder() + "/" + name), QStringLiteral("New Title"));
    }
    QVERIFY(ReadFile(fixture.musicFolder() + "/b.mp3") == hiddenBefore);
    QVERIFY(ReadFile(fixture.musicFolder() + "/d.mp3") == otherBefore);
    // The filter still holds after the batch.
    QCOMPARE(ShownNames(list), (QStringList{"a.mp3", "c.mp3"}));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 2 of 4 files shown"));

    // A file the filter hides leaves the selection, and comes back unselected.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral(" two"));
    QCOMPARE(ShownNames(list), QStringList{"c.mp3"});
    QCOMPARE(window.listPane(ListKind::v2)->selectedRows(), std::vector<int>{driver.rowOf(ListKind::v2, "c.mp3")});
    for (int i = 0; i < 4; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(ShownNames(list), (QStringList{"a.mp3", "c.mp3"}));
    QCOMPARE(window.listPane(ListKind::v2)->selectedRows(), std::vector<int>{driver.rowOf(ListKind::v2, "c.mp3")});

    // Escape in the box clears it: every file again, and the batch's status line.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(window.isVisible());
    QCOMPARE(box->text(), QString());
    QCOMPARE(ShownNames(list), (QStringList{"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 2 of 2 Files"));
  }

  void aMalformedFilterIsShownAndHidesNothing() {
    UiFixture fixture;
    AddFourFiles(fixture);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QTableView* list = driver.list(ListKind::v2);
    auto* box = Control<QLineEdit>(&window, "edit1300");
    auto* message = Control<QLabel>(&window, "static1301");
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("albm:x"));
    QCOMPARE(ShownNames(list).size(), 4);
    QVERIFY(message->isVisible());
    QVERIFY(message->text().contains(QStringLiteral("\"albm\" is not a column")));
    QVERIFY(!box->styleSheet().isEmpty());
    // Fixed, the filter applies and the mark goes.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("-abc"));
    QVERIFY(!message->isVisible());
    QVERIFY(box->styleSheet().isEmpty());
    QCOMPARE(ShownNames(list), QStringList{});
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 0 of 4 files shown"));
  }

  // The box is reached with Tab and works through the accessibility interfaces: its focus
  // action, then a text set as a screen reader sets it; the menu item focuses it too.
  void theBoxWorksThroughAccessibilityAndTab() {
    UiFixture fixture;
    AddFourFiles(fixture);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    auto* box = Control<QLineEdit>(&window, "edit1300");
    QCOMPARE(box->accessibleName(), QStringLiteral("Filter the list"));
    // Tab goes from the box to the list below it, and back.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(driver.list(ListKind::v1)));
    QTest::keyClick(driver.list(ListKind::v1), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), box);

    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QTableView* list = driver.list(ListKind::v2);

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QVERIFY(face != nullptr && face->actionInterface() != nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(QApplication::focusWidget(), box);
    face->setText(QAccessible::Value, QStringLiteral("title:\"old abc\""));
    QCOMPARE(ShownNames(list), QStringList{"d.mp3"});

    list->setFocus();
    window.action(ui::kFilterFiles)->trigger();
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), box->text());
  }
};

QTEST_MAIN(ListFilterTest)
#include "list_filter_test.moc"
