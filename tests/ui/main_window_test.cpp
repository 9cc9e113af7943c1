// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it, on folders of generated MP3 files; the
// checks read the files back.
#include <unistd.h>

#include <filesystem>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"
#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/small_volume.h"
#include "ui/editor/tag_page.h"
#include "ui/preferences/preferences_dialog.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::Tab;
using virelo::test::ReadFile;
using virelo::test::ReadV1;
using virelo::test::ReadV2;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

template <typename T>
T* PageControl(ui::MainWindow& window, Tab tab, const char* name) {
  // Searches only below the page of the given tab, so a control with the same name on another page
  // or on the window itself is never picked up; qFatal stops the whole run with the missing name
  // instead of returning null for a later crash.
  T* control = window.tagPage(tab)->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s on the page", name);
  return control;
}

// Focus comes first so the box is the focus widget when later keys such as F3 reach the window;
// select-all then makes the typed keys replace the old text as a real edit rather than append to
// it.
void ReplaceText(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// The ID3v2 title of a file as mutagen reads it.
QString MutagenTitle(const std::string& path) {
  // Reads the tag with mutagen in a separate Python process, so the check does not rely on the
  // program's own reader; UTF-8 output keeps non-ASCII titles intact, 2>&1 puts any Python error
  // into the compared string, and trimmed drops the newline print adds.
  return QString::fromStdString(virelo::test::ShellOutput(
                                    "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
                                    "from mutagen.id3 import ID3\n"
                                    "print(ID3(sys.argv[1])[\"TIT2\"].text[0])' '" + path + "' 2>&1"))
      .trimmed();
}

// The ways of leaving the window, each after a half-typed edit of the current file.
enum class Leave { exitButton, closeWindow, escapeOnAButton };

void LeaveBy(ui::MainWindow& window, Leave how) {
  // Looked up by object name on the whole window; every way below is applied to the same window
  // after the edit is typed.
  auto* exitButton = window.findChild<QPushButton*>(QStringLiteral("button1051"));
  switch (how) {
    case Leave::exitButton: QTest::mouseClick(exitButton, Qt::LeftButton); break;
    case Leave::closeWindow: window.close(); break;
    case Leave::escapeOnAButton:
      // Focus goes to a control inside the window, so Escape is handled as a key on one of its
      // controls and not as a key sent to the window itself.
      exitButton->setFocus();
      QTest::keyClick(exitButton, Qt::Key_Escape);
      break;
  }
}

}  // namespace

// Each slot builds its own UiFixture and WindowDriver, so no test shares files, settings or window
// state with another.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void writeTagsWritesOnlyTheTickedFieldIntoEverySelectedFile() {
    UiFixture fixture;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
      fixture.addMp3(name, {{"TIT2", "old"}, {"TPE1", "Someone"}, {"TALB", "Album"}});
    }
    // Bytes are taken before the window opens, so any rewrite of c.mp3, even with the same tag
    // values, would fail the byte comparison below.
    const auto untouched = ReadFile(fixture.musicFolder() + "/c.mp3");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    // Ctrl+2 switches to the ID3v2 tab, and the next line checks that the switch happened.
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(window.currentTab(), Tab::id3v2);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    // The Control modifier adds b.mp3 to the selection instead of replacing a.mp3, giving two
    // selected files out of three.
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "b.mp3"), Qt::ControlModifier);
    // The two clicks leave Title as the only ticked field, so F3 must write the title and keep
    // artist and album as they were.
    QTest::mouseClick(PageControl<QPushButton>(window, Tab::id3v2, "button1083"), Qt::LeftButton);  // None
    QTest::mouseClick(PageControl<QCheckBox>(window, Tab::id3v2, "check1024"), Qt::LeftButton);     // Title
    ReplaceText(PageControl<QLineEdit>(window, Tab::id3v2, "edit1000"), QStringLiteral("New Title"));
    QTest::keyClick(&window, Qt::Key_F3);
    for (const char* name : {"a.mp3", "b.mp3"}) {
      const auto tag = ReadV2(fixture.musicFolder() + "/" + name);
      QCOMPARE(QString::fromStdString(tag.title), QStringLiteral("New Title"));
      QCOMPARE(QString::fromStdString(tag.artist), QStringLiteral("Someone"));
      QCOMPARE(QString::fromStdString(tag.album), QStringLiteral("Album"));
    }
    QVERIFY(ReadFile(fixture.musicFolder() + "/c.mp3") == untouched);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 2 of 2 Files"));
    // The list cell is checked too, so the row shows the written value without a reload.
    QCOMPARE(driver.cell(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"), "Title"), QStringLiteral("New Title"));
  }

  void tabSwitchesKeepTheSameFileCurrentInDifferentlySortedLists() {
    UiFixture fixture;
    fixture.addMp3("a.mp3", {{"TIT2", "zulu"}});
    fixture.addMp3("b.mp3", {{"TIT2", "alpha"}});
    fixture.addMp3("c.mp3", {{"TIT2", "mike"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QHeaderView* header = driver.list(ListKind::v2)->horizontalHeader();
    // Clicks the middle of header section 1 (Title); an ascending sort of zulu, alpha and mike
    // puts b.mp3 first, as checked next.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));  // Title
    QCOMPARE(driver.cell(ListKind::v2, 0, "FileName"), QStringLiteral("b.mp3"));
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    // a.mp3 is made current on the ID3v1 list, whose row order differs from the sorted ID3v2 list.
    driver.clickRow(ListKind::v1, driver.rowOf(ListKind::v1, "a.mp3"));
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    // rowOf looks a.mp3 up in each list, so the check holds whatever row the file has in the
    // Title-sorted order.
    QCOMPARE(window.listPane(ListKind::v2)->currentRow(), driver.rowOf(ListKind::v2, "a.mp3"));
    QCOMPARE(window.listPane(ListKind::v2)->selectedRows(), std::vector<int>{driver.rowOf(ListKind::v2, "a.mp3")});
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(window.listPane(ListKind::v1)->currentRow(), driver.rowOf(ListKind::v1, "a.mp3"));
    // Ctrl+1 on the ID3v1.1 tab changes nothing.
    QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(window.listPane(ListKind::v1)->currentRow(), driver.rowOf(ListKind::v1, "a.mp3"));
  }

  // The title typed for a.mp3 must reach a.mp3, not b.mp3, when the click on b.mp3 moves the
  // current file.
  void anEditIsWrittenIntoThePreviouslyCurrentFileWhenTheSelectionMoves() {
    UiFixture fixture;
    fixture.addMp3("a.mp3", {{"TIT2", "one"}});
    fixture.addMp3("b.mp3", {{"TIT2", "two"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    auto* title = PageControl<QLineEdit>(window, Tab::id3v2, "edit1000");
    QCOMPARE(title->text(), QStringLiteral("one"));
    ReplaceText(title, QStringLiteral("edited"));
    // Moving to another row is the only step that writes; no F3 or other write command is given.
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "b.mp3"));
    QCOMPARE(QString::fromStdString(ReadV2(fixture.musicFolder() + "/a.mp3").title), QStringLiteral("edited"));
    QCOMPARE(QString::fromStdString(ReadV2(fixture.musicFolder() + "/b.mp3").title), QStringLiteral("two"));
    // The same box now shows b.mp3's own title, so the edit did not carry over to the new file.
    QCOMPARE(title->text(), QStringLiteral("two"));
    QCOMPARE(driver.cell(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"), "Title"), QStringLiteral("edited"));
  }

  // Lyrics typed on the Lyrics page and the same lyrics given to virelo-cli make the same
  // file, its lines ended by CR LF.
  void lyricsFromTheWindowAndTheCommandLineGiveTheSameBytes() {
    UiFixture fixture;
    // addMp3 returns the full path of the file it creates, used for the byte comparison and the
    // mutagen check.
    const std::string typed = fixture.addMp3("a.mp3", {{"TIT2", "t"}});
    const std::string given = fixture.addMp3("b.mp3", {{"TIT2", "t"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    // Ctrl+3 opens the Lyrics tab; the lyrics box is looked up on the window because it is not on
    // a tag page.
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(window.currentTab(), Tab::lyrics);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("edit1074"));
    QVERIFY(text != nullptr);
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("one"));
    // Return puts a line break into the text; the file is expected to store it as CR LF.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("two"));
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Tagged Lyrics 1 of 1 Files"));

    // Passes the folder that holds the fixture's settings file along with the CLI arguments, and
    // writes the same two lines to b.mp3.
    const virelo::test::CliRun run =
        virelo::test::RunCli(std::filesystem::path(fixture.settingsPath()).parent_path(), {"write", "--tag", "lyrics", "--lyrics", "one\ntwo", given});
    QCOMPARE(run.exitCode, 0);
    // Both files started with the same title and differ only in how the lyrics were given, so
    // equal bytes mean both paths encode lyrics identically.
    QVERIFY(ReadFile(typed) == ReadFile(given));
    // repr makes the line ending visible: 'one\r\ntwo' shows CR LF between the lines.
    QCOMPARE(QString::fromStdString(virelo::test::ShellOutput(
                 "/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3\n"
                 "print(repr(ID3(sys.argv[1]).getall(\"USLT\")[0].text))' '" + typed + "' 2>&1")),
             QStringLiteral("'one\\r\\ntwo'\n"));
  }

  // A text box keeps its editing keys; the window's command for such a key applies on the
  // list, and the keys a box does not use stay commands inside it.
  void ctrlAInATextBoxSelectsItsTextAndF3StillWrites() {
    UiFixture fixture;
    const std::string a = fixture.addMp3("a.mp3", {{"TIT2", "one"}});
    const std::string b = fixture.addMp3("b.mp3", {{"TIT2", "two"}});
    const auto untouched = ReadFile(b);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    auto* title = PageControl<QLineEdit>(window, Tab::id3v2, "edit1000");
    title->setFocus();
    // Clearing the selection first makes the select-all effect of Ctrl+A observable.
    title->deselect();
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(title->selectedText(), QStringLiteral("one"));
    // The list keeps only a.mp3 selected, so Ctrl+A stayed inside the box.
    QCOMPARE(window.listPane(ListKind::v2)->selectedRows(), std::vector<int>{driver.rowOf(ListKind::v2, "a.mp3")});
    // Ctrl+Delete deletes a word in the box instead of removing the tags of the file.
    QTest::keyClick(title, Qt::Key_Home);
    // At Home, Ctrl+Delete removes the word "one", which is the whole text, leaving the box empty
    // while the file keeps its tags.
    QTest::keyClick(title, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(title->text(), QString());
    QTest::keyClicks(title, QStringLiteral("Retyped"));
    // F3 is sent to the box itself and still writes, only into the single selected file, hence 1
    // of 1.
    QTest::keyClick(title, Qt::Key_F3);
    QCOMPARE(MutagenTitle(a), QStringLiteral("Retyped"));
    QVERIFY(ReadFile(b) == untouched);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 1 of 1 Files"));
    driver.list(ListKind::v2)->setFocus();
    QTest::keyClick(driver.list(ListKind::v2), Qt::Key_A, Qt::ControlModifier);
    // With focus on the list, Ctrl+A selects both files instead.
    QCOMPARE(window.listPane(ListKind::v2)->selectedRows().size(), std::size_t{2});
  }

  // Exit, closing the window and Escape on its own controls write a half-typed edit of the
  // current file before the window goes, as moving the selection does.
  void leavingWritesThePendingEditOfTheCurrentFile() {
    // A fresh fixture and window for each way, since each way closes the window it used.
    for (Leave how : {Leave::exitButton, Leave::closeWindow, Leave::escapeOnAButton}) {
      UiFixture fixture;
      const std::string path = fixture.addMp3("a.mp3", {{"TIT2", "Song"}});
      WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
      ui::MainWindow& window = driver.window();
      QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
      driver.clickRow(ListKind::v2, 0);
      auto* title = PageControl<QLineEdit>(window, Tab::id3v2, "edit1000");
      title->setFocus();
      // Moves the cursor to the end without selecting, so the typed text is appended: "Song"
      // becomes "Song VIA-EXIT".
      title->end(false);
      QTest::keyClicks(title, QStringLiteral(" VIA-EXIT"));
      LeaveBy(window, how);
      // The failure message carries the enum value (0, 1 or 2) to name which way of leaving
      // failed.
      QVERIFY2(!window.isVisible(), qPrintable(QString::number(static_cast<int>(how))));
      QCOMPARE(MutagenTitle(path), QStringLiteral("Song VIA-EXIT"));
      QCOMPARE(QString::fromStdString(ReadV2(path).title), QStringLiteral("Song VIA-EXIT"));
      // Leaving with a good write shows no message to the user.
      QVERIFY(WindowDriver::messages().isEmpty());
    }
  }

  // When the edit cannot be written the user reads why and the window stays, the edit
  // still pending: the next attempt to leave writes it once the file is back.
  void aFailedWriteOnLeavingKeepsTheWindowAndTheEdit() {
    UiFixture fixture;
    const std::string path = fixture.addMp3("a.mp3", {{"TIT2", "Song"}});
    // Kept to restore the file after it has been removed.
    const auto original = ReadFile(path);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, 0);
    ReplaceText(PageControl<QLineEdit>(window, Tab::id3v2, "edit1000"), QStringLiteral("Kept"));
    ::unlink(path.c_str());
    // The file is gone, so the write fails; the window must stay and show one message.
    window.runCommand(ui::kExit);
    QVERIFY(window.isVisible());
    QCOMPARE(WindowDriver::messages().size(), 1);
    // A second attempt to leave fails the same way and adds a second message, so the edit is still
    // pending.
    window.close();
    QVERIFY(window.isVisible());
    QCOMPARE(WindowDriver::messages().size(), 2);
    // With the original bytes back, the next close writes the pending title and the window goes.
    virelo::test::WriteFile(path, original);
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(MutagenTitle(path), QStringLiteral("Kept"));
  }

  void aRefusedTrackKeepsTheFocusInItsBoxAndWritesNothing() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"t", "a", "b", "2001", "c", 3, 12};
    const std::string path = fixture.addMp3("a.mp3", {}, &v1);
    const auto before = ReadFile(path);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    // No tab switch here: the test works on the ID3v1 list and page as the window shows them when
    // it opens.
    driver.clickRow(ListKind::v1, 0);
    auto* track = PageControl<QLineEdit>(window, Tab::id3v1, "edit1006");
    // ID3v1.1 keeps the track number in one byte, so 300 cannot be stored.
    ReplaceText(track, QStringLiteral("300"));
    QTest::keyClick(&window, Qt::Key_F3);
    QVERIFY(!WindowDriver::messages().isEmpty());
    // The refusal message names 255, the largest track the field can hold.
    QVERIFY(WindowDriver::messages().last().contains(QStringLiteral("255")));
    // Focus is left in the track box so the user can correct the value.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(track));
    // A refused write leaves the file byte for byte as it was.
    QVERIFY(ReadFile(path) == before);
  }

  void editsStayPendingAfterARefusedWriteTags() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"t", "a", "b", "2001", "c", 3, 12};
    const std::string first = fixture.addMp3("a.mp3", {}, &v1);
    fixture.addMp3("b.mp3", {}, &v1);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    driver.clickRow(ListKind::v1, driver.rowOf(ListKind::v1, "a.mp3"));
    ReplaceText(PageControl<QLineEdit>(window, Tab::id3v1, "edit1000"), QStringLiteral("New"));
    auto* track = PageControl<QLineEdit>(window, Tab::id3v1, "edit1006");
    ReplaceText(track, QStringLiteral("300"));
    // The refusal must not drop the title edit or the track edit made before it.
    QTest::keyClick(&window, Qt::Key_F3);  // refused: nothing is written
    QCOMPARE(WindowDriver::messages().size(), 1);
    // A valid track replaces the refused one; both edits are still pending for a.mp3.
    ReplaceText(track, QStringLiteral("5"));
    // Moving on writes the edits into the file they were made for.
    driver.clickRow(ListKind::v1, driver.rowOf(ListKind::v1, "b.mp3"));
    // Clicking b.mp3 wrote the pending title into a.mp3, the file they were made for.
    QCOMPARE(QString::fromStdString(ReadV1(first).title), QStringLiteral("New"));
    QCOMPARE(QString::fromStdString(ReadV1(first).track), QStringLiteral("5"));
  }

  void escapeDuringALoadStopsItAndTheWindowStays() {
    UiFixture fixture;
    // 400 files make the load long enough for the timer below to fire while it is still running.
    for (int i = 0; i < 400; ++i) fixture.addMp3(virelo::test::NumberedMp3Name("f", i));
    // An empty folder means nothing is loaded at start; the folder is set afterwards and loaded by
    // kRefresh.
    WindowDriver driver(fixture.settingsPath(), "");
    ui::MainWindow& window = driver.window();
    window.workspace().currentFolder = fixture.musicFolder();
    QPushButton* refresh = window.findChild<QPushButton*>(QStringLiteral("button1063"));
    refresh->setFocus();
    bool triedWriteTags = false;
    // A zero timer fires from the event processing that runs during the load, before
    // runCommand(kRefresh) returns, as checked by triedWriteTags.
    QTimer::singleShot(0, &window, [&] {
      // A guarded command while the load runs is ignored (it would say that nothing is
      // selected), then Escape stops the load.
      window.runCommand(ui::kWriteTags);
      triedWriteTags = true;
      QTest::keyClick(refresh, Qt::Key_Escape);
    });
    window.runCommand(ui::kRefresh);
    QVERIFY(triedWriteTags);
    // The ignored command showed nothing, not even a note that nothing is selected.
    QVERIFY(WindowDriver::messages().isEmpty());
    QVERIFY(window.isVisible());
    // Fewer than 400 files counted shows the load stopped early; loading() confirms it ended.
    QVERIFY(window.workspace().fileCount < 400);
    QVERIFY(!window.loading());
  }

  void columnOrderAndWidthsSurviveARestart() {
    UiFixture fixture;
    fixture.addMp3("a.mp3");
    int movedTo = -1;
    {
      WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
      QHeaderView* header = driver.list(ListKind::v1)->horizontalHeader();
      // Moves logical column 3 to visual position 5 and resizes column 1 to 123 pixels.
      header->moveSection(header->visualIndex(3), 5);
      header->resizeSection(1, 123);
      // The visual index is read back after the move, so the check compares with where the column
      // actually went.
      movedTo = header->visualIndex(3);
      // Closing the window is what stores the header layout before the first driver goes out of
      // scope.
      driver.window().close();
    }
    // The second window loads no folder, so its column order and widths can only come from the
    // saved settings.
    WindowDriver driver(fixture.settingsPath(), "");
    QHeaderView* header = driver.list(ListKind::v1)->horizontalHeader();
    QCOMPARE(header->visualIndex(3), movedTo);
    QCOMPARE(header->sectionSize(1), 123);
  }

  void aFileThatFailsShowsItsReasonInStatus() {
    UiFixture fixture;
    fixture.addMp3("a.mp3", {{"TIT2", "one"}});
    const std::string gone = fixture.addMp3("b.mp3", {{"TIT2", "two"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    ::unlink(gone.c_str());
    // Ctrl+A selects both rows; F3 writes them, with one success and one failure.
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F3);
    QVERIFY(driver.cell(ListKind::v1, driver.rowOf(ListKind::v1, "b.mp3"), "Status").startsWith(QStringLiteral("ERROR")));
    QCOMPARE(driver.cell(ListKind::v1, driver.rowOf(ListKind::v1, "a.mp3"), "Status"), QStringLiteral("OK"));
    // The status line counts successes out of attempts: 1 of 2.
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 1 of 2 Files"));
  }

  void aDroppedFolderIsLoadedAndOpenFileLocationNeedsASelection() {
    UiFixture fixture;
    fixture.addMp3("a.mp3");
    fixture.addMp3("b.mp3");
    WindowDriver driver(fixture.settingsPath(), "");
    ui::MainWindow& window = driver.window();
    // With nothing selected, Ctrl+L only shows the message, which is the only message recorded.
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);  // Open File Location
    QCOMPARE(WindowDriver::messages(), QStringList{QStringLiteral("No items were selected!")});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(fixture.musicFolder()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The window must accept the drag of a folder URL before the drop is sent.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // QTRY_COMPARE polls while the event loop runs, since the dropped folder is loaded after the
    // drop returns.
    QTRY_COMPARE(window.statusLine(), QStringLiteral("Status: 2 Files"));
    QCOMPARE(QString::fromStdString(window.workspace().currentFolder), QString::fromStdString(fixture.musicFolder()));
  }

  void cancellingTheCopyPromptCopiesNothingAndOkAppliesItsColours() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"v1 title", "v1 artist", "", "", "", 1, 12};
    const std::string path = fixture.addMp3("a.mp3", {{"TIT2", "v2 title"}}, &v1);
    const auto before = ReadFile(path);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    // A modal dialog blocks in its own event loop, so the click is scheduled with a zero timer
    // that fires inside that loop once the dialog is active.
    const auto pressInPreferences = [](const char* button) {
      QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
      });
    };
    pressInPreferences("button2");  // Cancel
    // F6 asks before copying; Cancel answers it, so the file bytes must not change.
    QTest::keyClick(&window, Qt::Key_F6);  // Copy ID3v1.1 -> ID3v2.x asks first
    QVERIFY(ReadFile(path) == before);
    // The Colors page's "Don't Use Colors", confirmed with OK, reaches the list at once.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<ui::PreferencesDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->showPage(ui::PreferencesPage::colours);
      QPushButton* noColours = nullptr;
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        // Buttons are matched by their text with the & mnemonic marker removed, since the button
        // has no name to search by here.
        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Don't Use Colors")) noColours = b;
      }
      QVERIFY(noColours != nullptr);
      QTest::mouseClick(noColours, Qt::LeftButton);
      // button1 confirms the dialog, and runCommand(kPreferences) returns only after it closes.
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    });
    window.runCommand(ui::kPreferences);
    const QModelIndex first = driver.list(ListKind::v1)->model()->index(0, 0);
    // Right after OK, the first cell's background is plain white, so the no-colour choice reached
    // the list without a reload.
    QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  }

  void aFormatTypedInTheSheetTagsTheSelectedFilesFromTheirNames() {
    UiFixture fixture;
    fixture.addMp3("Ann Lee - First Song.mp3", {{"TIT2", "x"}, {"TALB", "Kept"}});
    fixture.addMp3("Bo Diddle - Second Song.mp3", {{"TIT2", "y"}});
    // Settings with one stored filename format, "<Title>", chosen as current.
    fixture.writeSettings("[CustomFormat]\nFFlistcount=1\nFF0=<Title>\nFilenameFormat=<Title>\n");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    QTimer::singleShot(0, [] {
      QWidget* sheet = QApplication::activeModalWidget();
      QVERIFY(sheet != nullptr);
      QLineEdit* format = nullptr;
      // Several boxes share the name edit1099; only the visible one is the format box the user
      // sees.
      for (QLineEdit* box : sheet->findChildren<QLineEdit*>(QStringLiteral("edit1099"))) {
        if (box->isVisible()) format = box;
      }
      QVERIFY(format != nullptr);
      format->setFocus();
      format->selectAll();
      QTest::keyClicks(format, QStringLiteral("*1 - *2"));
      // The box turns the typed "*1 - *2" into "<Artist> - <Title>".
      QCOMPARE(format->text(), QStringLiteral("<Artist> - <Title>"));
      // Every visible button1101 is pressed to store the new format in the list before OK.
      for (QPushButton* store : sheet->findChildren<QPushButton*>(QStringLiteral("button1101"))) {
        if (store->isVisible()) QTest::mouseClick(store, Qt::LeftButton);
      }
      QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    });
    // button1033 opens the sheet; the scheduled timer fills it in and closes it with OK.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("button1033")), Qt::LeftButton);
    window.activateWindow();  // the offscreen platform does not give it back after the sheet
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* formats = window.findChild<QComboBox*>(QStringLiteral("combo1105"));
    // The combo now shows the format stored in the sheet.
    QCOMPARE(formats->currentText(), QStringLiteral("<Artist> - <Title>"));
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("check1031")), Qt::LeftButton);
    // The fields the format fills are taken off the page.
    QVERIFY(!PageControl<QCheckBox>(window, Tab::id3v2, "check1024")->isEnabled());
    QVERIFY(!PageControl<QCheckBox>(window, Tab::id3v2, "check1025")->isEnabled());
    // Both files are selected and written; each gets artist and title from its own name, split at
    // " - ".
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F3);
    const auto first = ReadV2(fixture.musicFolder() + "/Ann Lee - First Song.mp3");
    QCOMPARE(QString::fromStdString(first.artist), QStringLiteral("Ann Lee"));
    QCOMPARE(QString::fromStdString(first.title), QStringLiteral("First Song"));
    // Album is not in the format, so the existing "Kept" stays.
    QCOMPARE(QString::fromStdString(first.album), QStringLiteral("Kept"));
    const auto second = ReadV2(fixture.musicFolder() + "/Bo Diddle - Second Song.mp3");
    QCOMPARE(QString::fromStdString(second.artist), QStringLiteral("Bo Diddle"));
    QCOMPARE(QString::fromStdString(second.title), QStringLiteral("Second Song"));
    // Closing the window writes the settings file read below.
    window.close();
    // The stored list and the choice reach the settings file.
    const auto saved = ReadFile(fixture.settingsPath());
    // The raw bytes are wrapped in a QByteArray only to search them for the saved line.
    QVERIFY(QByteArray(reinterpret_cast<const char*>(saved.data()), static_cast<qsizetype>(saved.size()))
                .contains("FilenameFormat=<Artist> - <Title>"));
  }

  void aStoredDirectoryFormatDrivesCreateDirectory() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"Song", "Ann Lee", "Debut", "", "", 1, 12};
    fixture.addMp3("a.mp3", {}, &v1);
    // Two stored directory formats, with the first chosen; PreviewRenames is turned off.
    fixture.writeSettings("[CustomFormat]\nDFlistcount=2\nDF0=<Current Folder>/<Artist>/<Album>/\n"
                          "DF1=<Current Folder>/<Album>/\nDirFormat=<Current Folder>/<Artist>/<Album>/\n"
                          "[Preferences]\nPreviewRenames=0\n");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    auto* formats = window.findChild<QComboBox*>(QStringLiteral("combo1035"));
    // Ticking check1034 enables the combo, as the next line checks.
    QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("check1034")), Qt::LeftButton);
    QVERIFY(formats->isEnabled());
    formats->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so the signal is emitted as a user's pick
    // would emit it.
    emit formats->activated(1);  // the user picks "<Current Folder>/<Album>/"
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    // Id 1070 is also the pages' "Case"; the window's own button is the one named so.
    for (QPushButton* button : window.findChildren<QPushButton*>(QStringLiteral("button1070"))) {
      // Only the button whose text is "Create Directory" is clicked, among those sharing the name.
      if (button->text() == QStringLiteral("Create Directory")) QTest::mouseClick(button, Qt::LeftButton);
    }
    // The Album value "Debut" becomes a folder under the current folder, and a.mp3 is moved into
    // it.
    QCOMPARE(virelo::test::FolderNames(fixture.musicFolder() + "/Debut"), std::set<std::string>{"a.mp3"});
    // The list row follows the file to its new path.
    QCOMPARE(driver.cell(ListKind::v1, 0, "FilePath"), QString::fromStdString(fixture.musicFolder() + "/Debut/a.mp3"));
  }

  // Delete File asks first, then uses the core's trash: a file on another disk goes into
  // that disk's trash, and where no trash can be used there the Status says why.
  void deleteMovesFilesIntoTheTrashOfTheirOwnDisk() {
    UiFixture fixture;  // the home trash lies in the fixture's folder
    // A separate small tmpfs gives the files their own disk, apart from the fixture's home trash.
    virelo::test::SmallVolume volume(256);
    if (!volume.mounted()) QSKIP("cannot mount a small tmpfs here (needs root)");
    virelo::test::WriteFile(volume / "a.mp3", virelo::test::Frames(2));
    virelo::test::WriteFile(volume / "b.mp3", virelo::test::Frames(3));
    WindowDriver driver(fixture.settingsPath(), volume.path());
    ui::MainWindow& window = driver.window();
    // The per-user trash at the top of that volume, ".Trash-" followed by the user id, as the
    // freedesktop trash rules place it.
    const std::string trash = volume / (".Trash-" + std::to_string(::getuid()));

    driver.clickRow(ListKind::v1, driver.rowOf(ListKind::v1, "a.mp3"));
    window.runCommand(ui::kDeleteFile);
    QCOMPARE(driver.messages(), QStringList{QStringLiteral("Move this file to the trash?")});
    // The file sits under files/ with its bytes unchanged, and a .trashinfo entry of the same name
    // under info/.
    QVERIFY(ReadFile(trash + "/files/a.mp3") == virelo::test::Frames(2));
    QCOMPARE(virelo::test::FolderNames(trash + "/info"), std::set<std::string>{"a.mp3.trashinfo"});
    // The deleted file leaves the list: rowOf gives -1.
    QCOMPARE(driver.rowOf(ListKind::v1, "a.mp3"), -1);

    std::filesystem::rename(trash, volume / "elsewhere");
    // The trash folder is replaced by a symbolic link to another folder, which the trash rules do
    // not allow as a volume trash.
    std::filesystem::create_directory_symlink(volume / "elsewhere", trash);
    driver.clickRow(ListKind::v1, driver.rowOf(ListKind::v1, "b.mp3"));
    window.runCommand(ui::kDeleteFile);
    // The refusal appears in the Status cell with the volume and the reason.
    QCOMPARE(driver.cell(ListKind::v1, driver.rowOf(ListKind::v1, "b.mp3"), "Status"),
             QString::fromStdString("ERROR: No trash can be used on the file system at \"" + volume.path() + "\": \"" +
                                    trash + "\" is a symbolic link"));
    // b.mp3 stays in place with its bytes intact.
    QVERIFY(ReadFile(volume / "b.mp3") == virelo::test::Frames(3));
  }
};

// Builds the test program's main, which creates the application object and runs every private slot
// as a test.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
