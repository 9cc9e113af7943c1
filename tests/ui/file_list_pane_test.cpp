// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>

#include "model/folder_loader.h"
#include "model/reporter.h"
#include "operations/list_rows.h"
#include "platform/file_system.h"
#include "ui/lists/file_list_model.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/command_ids.h"
#include "ui/support/ui_fixture.h"

using virelo::ListKind;
using virelo::ui::FileListPane;

namespace {

// A workspace loaded from the fixture's music folder (and its subfolders).
struct LoadedMusic {
  // The constructor loads the folder, so ws holds its rows before any pane is built over it; with
  // includeSubfolders set, files in subfolders such as a/ and b/ are listed too.
  explicit LoadedMusic(const std::string& folder) {
    ws.currentFolder = folder;
    ws.includeSubfolders = true;
    virelo::Reporter quiet;
    virelo::FolderLoader(ws, quiet).LoadFolder();
  }
  virelo::Workspace ws;
};

// Only the title is set and the other fields keep their defaults, so these files differ only by
// title when sorted on the Title column.
virelo::test::Id3v1Fields TitleOnly(const std::string& title) {
  virelo::test::Id3v1Fields fields;
  fields.title = title;
  return fields;
}

// A pane on screen with the folder loaded as the main window loads it.
struct ShownPane {
  // The pane holds the workspace by reference, so the workspace must outlive this object.
  // reloaded() fills the pane before it is shown. If the window is never exposed, QVERIFY records
  // a failure and returns from the constructor early.
  ShownPane(virelo::Workspace& workspace, ListKind list) : ws(workspace), pane(workspace, list) {
    pane.resize(900, 400);
    pane.reloaded();
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
  }
  QTableView& view() { return *pane.tableView(); }
  // The centre is in viewport coordinates, the frame that mouse events sent to the viewport use.
  // The index comes from the view's own model, so the row is the displayed row after any sort.
  QPoint cellCentre(int row, int column) { return view().visualRect(view().model()->index(row, column)).center(); }
  // Clicks column 1 of the row. Passing Qt::ControlModifier adds the row to the selection instead
  // of replacing it.
  void clickRow(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(view().viewport(), Qt::LeftButton, mods, cellCentre(row, 1));
  }
  // A right click as the window system delivers it: the press, then the menu request.
  void rightClick(const QPoint& pos) {
    // QTest::mouseClick does not raise a context menu event, so the request is built and sent by
    // hand. It carries the same point in viewport and global coordinates.
    QTest::mouseClick(view().viewport(), Qt::RightButton, {}, pos);
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, view().viewport()->mapToGlobal(pos));
    QApplication::sendEvent(view().viewport(), &request);
  }
  // The point is 5 pixels inside the section's left edge at half the header's height.
  // sectionViewportPosition follows moved and resized sections, so the click lands on the given
  // column.
  void clickHeader(int column, Qt::MouseButton button = Qt::LeftButton) {
    QHeaderView* header = view().horizontalHeader();
    QTest::mouseClick(header->viewport(), button, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  }
  // Reads through the view's model, so the value is what is displayed in that row after sorting.
  QString cell(int row, int column, int role = Qt::DisplayRole) {
    return view().model()->index(row, column).data(role).toString();
  }
  // Maps a displayed row to its file path through the workspace's list. This is how the tests tell
  // the two files named Song.mp3 apart.
  std::string pathOf(int row) { return virelo::RowPath(ws, pane.list(), row); }
  virelo::Workspace& ws;
  FileListPane pane;
};

}  // namespace

class FileListPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void headerClickSortsAndKeepsTheSameFileCurrent();
  void rowsAlternateAndUntaggedRowsStandOut();
  void selectAllItemsWithoutSelectionMakesTheFirstRowCurrent();
  void invertingAFullSelectionLeavesNoCurrentRow();
  void renamingInPlaceRenamesTheFileOrSaysWhyNot();
  void savedLayoutIsAppliedAndReadBack();
  void aClickAnnouncesTheChangeBeforeTheNewCurrentRow();
  void keysDoubleClickAndContextMenuAskForCommands();
  void typedLettersFindTheNextFileName();
  void rightClickMakesTheRowCurrentAndOpensTheMenu();
  void removedRowsLeaveTheListAndTheCurrentRowFollows();
};

// Two files named "Song.mp3" in two folders: after each sort the file that was current is
// current again, also when the other "Song.mp3" comes first.
void FileListPaneTest::headerClickSortsAndKeepsTheSameFileCurrent() {
  // Each test builds its own fixture and workspace, so no state carries over between slots.
  virelo::test::UiFixture fixture;
  virelo::test::MakeFolder(fixture.musicFolder() + "/a");
  virelo::test::MakeFolder(fixture.musicFolder() + "/b");
  const auto zulu = TitleOnly("Zulu"), alpha = TitleOnly("Alpha"), mike = TitleOnly("Mike");
  const std::string wanted = fixture.addMp3("a/Song.mp3", {}, &zulu);
  fixture.addMp3("b/Song.mp3", {}, &alpha);
  fixture.addMp3("c.mp3", {}, &mike);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  QCOMPARE(shown.pane.sortColumn(), 0);
  // The test takes rows 1 and 2 as the places of the two equal names under the sort on column 0.
  // Their order between themselves is not relied on, so start is whichever row holds a/Song.mp3.
  const int start = shown.pathOf(1) == wanted ? 1 : 2;
  shown.clickRow(start);
  QCOMPARE(shown.pane.currentRow(), start);
  // The spy is made after the first click, so it records only the changes that the header clicks
  // cause.
  QSignalSpy current(&shown.pane, &FileListPane::currentRowChanged);

  shown.clickHeader(1);  // Title ascending: Alpha (b/Song.mp3), Mike, Zulu (a/Song.mp3)
  QCOMPARE(shown.cell(0, 1), QString("Alpha"));
  QCOMPARE(shown.pane.currentRow(), 2);
  // Sorted by title, the order is Alpha, Mike, Zulu. The current file (Zulu) moves to row 2, and
  // the last value emitted names that row.
  QCOMPARE(current.takeLast().at(0).toInt(), 2);
  QCOMPARE(shown.pane.selectedRows(), std::vector<int>{2});
  // The path box follows the file, not the row number.
  QCOMPARE(shown.pane.pathBox()->text(), QString::fromStdString(wanted));

  shown.clickHeader(1);  // the same header again: descending
  QVERIFY(!shown.pane.sortAscending());
  QCOMPARE(shown.cell(0, 1), QString("Zulu"));
  // Descending turns the order to Zulu, Mike, Alpha, so the same file moves from row 2 to row 0.
  QCOMPARE(shown.pane.currentRow(), 0);
  QCOMPARE(shown.pathOf(0), wanted);

  // After the right-button click, the direction and the first row must be what they were.
  shown.clickHeader(1, Qt::RightButton);  // only the left button sorts
  QVERIFY(!shown.pane.sortAscending());
  QCOMPARE(shown.cell(0, 1), QString("Zulu"));
}

void FileListPaneTest::rowsAlternateAndUntaggedRowsStandOut() {
  virelo::test::UiFixture fixture;
  const auto tag = TitleOnly("T");
  for (const char* name : {"a.mp3", "b.mp3", "d.mp3"}) fixture.addMp3(name, {}, &tag);
  for (const char* name : {"c.mp3", "e.mp3"}) fixture.addMp3(name);  // rows 2 and 4: no ID3v1.1 tag
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  const QColor white(Qt::white), black(Qt::black);
  const QColor altBack(0xE7, 0xF5, 0xFF), altText(0, 0, 0), untaggedBack(0xE8, 0xE8, 0xE8), untaggedText(0xAF, 0x63, 0x50);
  // Rows with a tag alternate: even row 0 takes the alternate colours and odd rows 1 and 3 take
  // white on black. Rows 2 and 4 are even but untagged, and the untagged colours win over the
  // alternate ones.
  const QColor backs[] = {altBack, white, untaggedBack, white, untaggedBack};
  const QColor texts[] = {altText, black, untaggedText, black, untaggedText};
  for (int row = 0; row < 5; ++row) {
    const QModelIndex index = shown.view().model()->index(row, 5);
    QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), backs[row]);
    QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), texts[row]);
  }
  QCOMPARE(shown.cell(2, virelo::kTagInfoColumn), QString("No ID3v1.1 Tag"));

  // The packed colour values keep red in the lowest byte. 0x00030201 reads back as QColor(1, 2,
  // 3), and 0x00102030 as (0x30, 0x20, 0x10).
  virelo::ListColours colours;
  colours.background = 0x00030201;
  colours.noTagText = 0x00102030;
  shown.pane.setColours(colours);
  // Row 0 and the untagged row 4 pick up the new colours straight after setColours, without a
  // reload.
  QCOMPARE(shown.view().model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));
  QCOMPARE(shown.view().model()->index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0x30, 0x20, 0x10));
}

void FileListPaneTest::selectAllItemsWithoutSelectionMakesTheFirstRowCurrent() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v2);
  QSignalSpy current(&shown.pane, &FileListPane::currentRowChanged);
  // The action is looked up by object name as a child of the context menu, so it can be triggered
  // without opening the menu.
  QAction* selectAll = shown.pane.contextMenu()->findChild<QAction*>("action32794");
  QVERIFY(selectAll);

  selectAll->trigger();
  // With nothing selected, selecting all also makes row 0 current. It emits currentRowChanged
  // exactly once, and the path box shows that row.
  QCOMPARE(shown.pane.selectedRows(), (std::vector<int>{0, 1, 2}));
  QCOMPARE(shown.pane.currentRow(), 0);
  QCOMPARE(current.count(), 1);
  QCOMPARE(current.takeFirst().at(0).toInt(), 0);
  QCOMPARE(shown.pane.pathBox()->text(), QString::fromStdString(shown.pathOf(0)));

  // With a selection, the current row stays and nothing is shown anew.
  shown.clickRow(2);
  // Clearing the spy leaves only the second trigger's emissions to count.
  current.clear();
  selectAll->trigger();
  QCOMPARE(shown.pane.selectedRows().size(), std::size_t{3});
  // Row 2, made current by the click, stays current, and no currentRowChanged is emitted.
  QCOMPARE(shown.pane.currentRow(), 2);
  QCOMPARE(current.count(), 0);
}

void FileListPaneTest::invertingAFullSelectionLeavesNoCurrentRow() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  QSignalSpy about(&shown.pane, &FileListPane::aboutToChangeSelection);
  QSignalSpy current(&shown.pane, &FileListPane::currentRowChanged);
  QAction* invert = shown.pane.contextMenu()->findChild<QAction*>("action32840");

  shown.clickRow(1);
  invert->trigger();  // rows 0 and 2; the first of them becomes current
  QCOMPARE(shown.pane.selectedRows(), (std::vector<int>{0, 2}));
  QCOMPARE(shown.pane.currentRow(), 0);
  QCOMPARE(current.takeLast().at(0).toInt(), 0);

  QTest::keyClick(&shown.view(), Qt::Key_A, Qt::ControlModifier);  // Select All Items
  // Inverting a selection that holds every row leaves none. The current row becomes -1 and the
  // path box is emptied.
  invert->trigger();
  QVERIFY(shown.pane.selectedRows().empty());
  QCOMPARE(shown.pane.currentRow(), -1);
  QCOMPARE(current.takeLast().at(0).toInt(), -1);
  QVERIFY(shown.pane.pathBox()->text().isEmpty());
  // Only the click announced a change: the list's own commands change the selection untracked.
  QCOMPARE(about.count(), 1);
}

void FileListPaneTest::renamingInPlaceRenamesTheFileOrSaysWhyNot() {
  virelo::test::UiFixture fixture;
  const std::string old = fixture.addMp3("old.mp3");
  fixture.addMp3("taken.mp3");
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v2);
  QSignalSpy renamed(&shown.pane, &FileListPane::renamedInPlace);
  // The status column's index depends on the list kind, so it is asked for rather than written in.
  const int status = virelo::StatusColumn(ListKind::v2);
  // startRename opens an editor that takes focus, and the lambda finds it through focusWidget. It
  // replaces the whole name and presses Return, then waits until renamedInPlace has been emitted
  // once more.
  const auto typeName = [&](const QString& name) {
    shown.pane.startRename();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, name);
    const int before = renamed.count();
    QTest::keyClick(editor, Qt::Key_Return);  // the editor hands its text over once back in the event loop
    QTRY_COMPARE(renamed.count(), before + 1);
  };
  shown.clickRow(0);

  struct Refusal {
    QString typed;
    QString status;
  };
  const Refusal refusals[] = {{"bad?.mp3", "ERROR: Invalid argument"}, {"taken.mp3", "ERROR: File exists"}};
  for (const Refusal& r : refusals) {
    typeName(r.typed);
    // A refused rename leaves the name cell at old.mp3 and puts the error text in the status
    // column.
    QCOMPARE(shown.cell(0, 0), QString("old.mp3"));
    QCOMPARE(shown.cell(0, status), r.status);
    // The second argument of renamedInPlace is the outcome: false for each refusal.
    QCOMPARE(renamed.takeLast().at(1).toBool(), false);
  }

  typeName("new.mp3");
  QCOMPARE(renamed.takeLast().at(1).toBool(), true);
  virelo::FileStatus file;
  // GetFileStatus returns an errno value: ENOENT for the old path, which no longer exists, and 0
  // for the new one.
  QCOMPARE(virelo::GetFileStatus(old, file), ENOENT);
  QCOMPARE(virelo::GetFileStatus(fixture.musicFolder() + "/new.mp3", file), 0);
  QCOMPARE(shown.cell(0, 0), QString("new.mp3"));
  QCOMPARE(shown.cell(0, status), QString("OK"));
  // After the rename, the path box shows the new full path.
  QCOMPARE(shown.pane.pathBox()->text(), QString::fromStdString(fixture.musicFolder() + "/new.mp3"));
}

void FileListPaneTest::savedLayoutIsAppliedAndReadBack() {
  virelo::Workspace empty;
  // No folder is loaded and the pane is never shown; the layout is still readable and settable.
  FileListPane pane(empty, ListKind::v1);
  const virelo::ColumnLayout initial = pane.layout();
  QCOMPARE(initial.order, virelo::DefaultColumnOrder(23));
  // Integer division drops remainders: 760 / 4 is 190, times 2 is 380; 380 / 3 is 126; 760 / 12 is
  // 63.
  QCOMPARE(initial.widths.at(0), 380);  // 2 × (760 / 4)
  QCOMPARE(initial.widths.at(13), 126);  // (2 × (760 / 4)) / 3
  QCOMPARE(initial.widths.at(22), 63);   // Status: 760 / 12

  virelo::ColumnLayout saved;
  // The saved order is the 23 columns reversed, 22 down to 0.
  for (int column = 22; column >= 0; --column) saved.order.push_back(column);
  saved.widths = {100, 50, 60};  // fewer numbers than columns: the others keep theirs
  pane.applyLayout(saved);
  const virelo::ColumnLayout read = pane.layout();
  QCOMPARE(read.order, saved.order);
  QCOMPARE(read.widths.at(0), 100);
  QCOMPARE(read.widths.at(2), 60);
  QCOMPARE(read.widths.at(3), initial.widths.at(3));
  // logicalIndexAt takes a pixel position, so this checks that the column at the header's left
  // edge is 22, the first in the reversed order.
  QCOMPARE(pane.tableView()->horizontalHeader()->logicalIndexAt(1), 22);
}

void FileListPaneTest::aClickAnnouncesTheChangeBeforeTheNewCurrentRow() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  QStringList events;
  // currentRow() is read inside the handler, so each "about" entry shows the current row as it was
  // before the change.
  QObject::connect(&shown.pane, &FileListPane::aboutToChangeSelection, [&] {
    events << QString("about (current %1)").arg(shown.pane.currentRow());
  });
  QObject::connect(&shown.pane, &FileListPane::currentRowChanged, [&](int row) { events << QString("current %1").arg(row); });

  shown.clickRow(1);
  QCOMPARE(events, QStringList({"about (current -1)", "current 1"}));
  events.clear();
  shown.clickRow(1);  // the same row again changes nothing
  QVERIFY(events.isEmpty());
  // The Ctrl-click emits "about" with row 1 still current, and then the new current row 2.
  shown.clickRow(2, Qt::ControlModifier);  // added to the selection, and current
  QCOMPARE(events, QStringList({"about (current 1)", "current 2"}));
  QCOMPARE(shown.pane.selectedRows(), (std::vector<int>{1, 2}));
  events.clear();
  // A click below the last row selects nothing and makes no row current.
  QTest::mouseClick(shown.view().viewport(), Qt::LeftButton, {}, QPoint(5, shown.view().viewport()->height() - 5));
  // Even here "about" comes first, while row 2 is still current, and then the current row becomes
  // -1.
  QCOMPARE(events, QStringList({"about (current 2)", "current -1"}));
  QVERIFY(shown.pane.selectedRows().empty());
}

void FileListPaneTest::keysDoubleClickAndContextMenuAskForCommands() {
  virelo::test::UiFixture fixture;
  fixture.addMp3("a.mp3");
  fixture.addMp3("b.mp3");
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  QSignalSpy commands(&shown.pane, &FileListPane::commandRequested);
  shown.clickRow(0);
  // A command of 0 means the key must emit no commandRequested at all.
  struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int command;  // 0: none
  };
  const KeyCase keys[] = {{Qt::Key_Delete, Qt::NoModifier, virelo::ui::kDeleteFile},
                          {Qt::Key_Delete, Qt::ControlModifier, virelo::ui::kRemoveTags},
                          {Qt::Key_Return, Qt::ControlModifier, virelo::ui::kPlay},
                          {Qt::Key_Return, Qt::NoModifier, 0},
                          {Qt::Key_Escape, Qt::NoModifier, 0}};
  for (const KeyCase& k : keys) {
    commands.clear();
    QTest::keyClick(&shown.view(), k.key, k.mods);
    QCOMPARE(commands.count(), k.command == 0 ? 0 : 1);
    // The first argument of commandRequested is the command id.
    if (k.command != 0) QCOMPARE(commands.at(0).at(0).toInt(), k.command);
  }
  commands.clear();
  // Double-clicking row 1 asks for kPlay, the same command as Ctrl+Return.
  QTest::mouseDClick(shown.view().viewport(), Qt::LeftButton, {}, shown.cellCentre(1, 2));
  QCOMPARE(commands.count(), 1);
  QCOMPARE(commands.at(0).at(0).toInt(), int(virelo::ui::kPlay));

  // The context menu: every item in order; those the list does not handle itself go out.
  QStringList items;
  // Separators are skipped and the & mnemonic marks are dropped. Each entry is the text, a space
  // and the object name.
  for (QAction* action : shown.pane.contextMenu()->actions()) {
    if (action->isSeparator()) continue;
    items << action->text().remove(QLatin1Char('&')) + " " + action->objectName();
  }
  QCOMPARE(items.first(), QString("Play action32782"));
  QCOMPARE(items.size(), 18);
  // Item 15 has no object name, so only its text and the joining space remain.
  QCOMPARE(items.at(15), QString("View Allmusic Info for "));
  QCOMPARE(items.last(), QString("Preferences action32805"));
  commands.clear();
  // Triggering these three actions emits one commandRequested each, in order. The second carries
  // kListLookUpTitle.
  for (const char* name : {"action32786", "action32799", "action32792"}) {
    QAction* action = shown.pane.contextMenu()->findChild<QAction*>(name);
    QVERIFY2(action, name);
    action->trigger();
  }
  QCOMPARE(commands.count(), 3);
  QCOMPARE(commands.at(1).at(0).toInt(), int(virelo::ui::kListLookUpTitle));
}

void FileListPaneTest::typedLettersFindTheNextFileName() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"Apple.mp3", "banana.mp3", "Berry.mp3", "cherry.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  // The view needs focus for the typed letters to reach it.
  shown.view().setFocus();
  // Matching ignores case: "b" finds banana at row 1.
  QTest::keyClicks(&shown.view(), "b");
  QCOMPARE(shown.pane.currentRow(), 1);
  // "e" typed right after "b" extends the search to "be". That passes over banana and finds Berry,
  // even though Berry starts with a capital B.
  QTest::keyClicks(&shown.view(), "e");  // "be" at once: Berry
  QCOMPARE(shown.pane.currentRow(), 2);
  QCOMPARE(shown.pane.selectedRows(), std::vector<int>{2});
}

void FileListPaneTest::rightClickMakesTheRowCurrentAndOpensTheMenu() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  QSignalSpy opening(&shown.pane, &FileListPane::contextMenuOpening);
  QMenu& menu = *shown.pane.contextMenu();

  shown.rightClick(shown.cellCentre(1, 1));
  QVERIFY(menu.isVisible());
  QCOMPARE(shown.pane.currentRow(), 1);
  // contextMenuOpening carries the row under the click.
  QCOMPARE(opening.takeLast().at(0).toInt(), 1);
  // The menu is hidden so the next isVisible check shows that the next right click opened it
  // again.
  menu.hide();

  // Below the last row: no row is current, and the menu still opens.
  shown.rightClick(QPoint(5, shown.view().viewport()->height() - 5));
  QVERIFY(menu.isVisible());
  QCOMPARE(shown.pane.currentRow(), -1);
  QCOMPARE(opening.takeLast().at(0).toInt(), -1);
  menu.hide();
}

// A delete took rows 0, 2 and 3 out of the view; the list drops them run by run.
void FileListPaneTest::removedRowsLeaveTheListAndTheCurrentRowFollows() {
  virelo::test::UiFixture fixture;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}) fixture.addMp3(name);
  LoadedMusic music(fixture.musicFolder());
  ShownPane shown(music.ws, ListKind::v1);
  // e.mp3, at row 4, becomes current.
  shown.clickRow(4);
  // The workspace rows are removed first, as a delete does. Erasing rows 2 and 3, then row 0,
  // leaves b.mp3 and e.mp3.
  auto& view = music.ws.id3v1Rows;
  view.erase(view.begin() + 2, view.begin() + 4);
  view.erase(view.begin());
  // The removed rows are passed unsorted.
  shown.pane.rowsRemoved({3, 0, 2});
  QCOMPARE(shown.view().model()->rowCount(), 2);
  QCOMPARE(shown.cell(0, 0), QString("b.mp3"));
  QCOMPARE(shown.cell(1, 0), QString("e.mp3"));
  // Three rows before e.mp3 went away, so its row falls from 4 to 1. The path box still shows
  // e.mp3.
  QCOMPARE(shown.pane.currentRow(), 1);
  QCOMPARE(shown.pane.pathBox()->text(), QString::fromStdString(fixture.musicFolder() + "/e.mp3"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot.
QTEST_MAIN(FileListPaneTest)
#include "file_list_pane_test.moc"
