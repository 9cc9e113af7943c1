// SPDX-License-Identifier: GPL-3.0-or-later
// The window's ways in and out: opening a folder of folders, renaming in place, stopping a
// load or a batch, the menus' access keys, Play and Help without a program to open them,
// and what the README and the screenshot show.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "model/reporter.h"
#include "support/temp_dir.h"
#include "ui/format_options/filename_format_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/external_actions.h"
#include "ui/main_window/main_window.h"
#include "ui/missing_glyphs.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::test::ReadFile;
using virelo::test::TempDir;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

QString SavedSettings(const std::string& path) {
  const auto bytes = ReadFile(path);
  return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// What the test did inside the modal "Open" dialog, read once the dialog is gone.
struct DialogVisit {
  bool found = false;
  bool tickedBefore = false;
  QString tickName;
};

// Runs the Directory command; inside its dialog sets the subfolder tick to `tick`, types
// `typed` into the name box (nothing: the folder shown is chosen) and presses Open. A
// dialog that is not the expected one is cancelled, so the test never hangs.
DialogVisit OpenWithDialog(ui::MainWindow& window, bool tick, const QString& typed) {
  DialogVisit visit;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("check1022"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (box == nullptr || buttons == nullptr || name == nullptr) {
      dialog->reject();
      return;
    }
    visit.found = true;
    visit.tickedBefore = box->isChecked();
    visit.tickName = box->accessibleName();
    if (box->isChecked() != tick) {
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Space);
    }
    // Set as a whole: typed key by key, the name box's completer would take the click.
    if (!typed.isEmpty()) name->setText(typed);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    if (!QTest::qWaitFor([open] { return open->isEnabled(); }, 5000)) {
      dialog->reject();
      return;
    }
    QTest::mouseClick(open, Qt::LeftButton);
    QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });  // Open did not close it
  });
  window.runCommand(ui::kOpenDirectory);
  return visit;
}

// A folder on PATH holding only a fake xdg-mime that knows no program for any type.
struct NoProgramSet {
  NoProgramSet() : oldPath(qgetenv("PATH")) {
    virelo::test::WriteFile(bin / "xdg-mime", "#!/bin/sh\nexit 0\n");
    chmod((bin / "xdg-mime").c_str(), 0755);
    qputenv("PATH", QByteArray::fromStdString(bin.path()));
  }
  ~NoProgramSet() { qputenv("PATH", oldPath); }
  TempDir bin;
  QByteArray oldPath;
};

// The access key of each item that has one, by menu; duplicates are returned as texts.
void CollectDuplicateKeys(const QString& menuName, const QList<QAction*>& actions, QStringList& duplicates) {
  QMap<QString, QString> byKey;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString key = QKeySequence::mnemonic(action->text()).toString();
    if (!key.isEmpty()) {
      if (byKey.contains(key)) duplicates << menuName + ": " + byKey[key] + " / " + action->text();
      byKey[key] = action->text();
    }
    if (action->menu() != nullptr) CollectDuplicateKeys(action->text(), action->menu()->actions(), duplicates);
  }
}

}  // namespace

class WindowFlowTest : public QObject {
  Q_OBJECT

 private slots:
  // A library of Artist/Album folders has no MP3 file at its top: the folder itself is
  // chosen, with its subfolders, and the choice is saved; a picked file still opens its
  // own folder, and the tick taken off loads that folder alone.
  void directoryOpensAFolderOfFoldersWithItsSubfolders() {
    UiFixture fixture;
    const std::string music = fixture.musicFolder();
    virelo::test::MakeFolder(music + "/Ann Lee");
    virelo::test::MakeFolder(music + "/Ann Lee/Debut");
    virelo::test::MakeFolder(music + "/Bo Diddle");
    virelo::test::MakeFolder(music + "/Bo Diddle/Live");
    fixture.addMp3("Ann Lee/Debut/01 First.mp3");
    fixture.addMp3("Ann Lee/Debut/02 Second.mp3");
    fixture.addMp3("Bo Diddle/Live/01 Opener.mp3");
    WindowDriver driver(fixture.settingsPath(), "");
    ui::MainWindow& window = driver.window();
    window.workspace().currentFolder = music;
    QCOMPARE(window.action(ui::kRefresh)->text(), QStringLiteral("&Refresh"));

    DialogVisit visit = OpenWithDialog(window, true, QString());
    QVERIFY2(visit.found, "the Directory dialog has no tick box check1022");
    QVERIFY(!visit.tickedBefore);
    QCOMPARE(visit.tickName, QStringLiteral("Include subfolders"));
    QCOMPARE(QString::fromStdString(window.workspace().currentFolder), QString::fromStdString(music));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 3 Files (subfolders included)"));
    QCOMPARE(window.action(ui::kRefresh)->text(), QStringLiteral("&Refresh with Subfolders"));
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 3 Files (subfolders included)"));

    visit = OpenWithDialog(window, false, QStringLiteral("Ann Lee/Debut/02 Second.mp3"));
    QVERIFY(visit.found);
    QVERIFY(visit.tickedBefore);  // the dialog shows the mode in force
    QCOMPARE(QString::fromStdString(window.workspace().currentFolder), QString::fromStdString(music + "/Ann Lee/Debut"));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 2 Files"));
    QCOMPARE(window.action(ui::kRefresh)->text(), QStringLiteral("&Refresh"));

    OpenWithDialog(window, true, QString());
    window.close();
    QVERIFY(SavedSettings(fixture.settingsPath()).contains(QStringLiteral("Recursesubdir=1")));
    // The next start loads with the saved mode.
    WindowDriver again(fixture.settingsPath(), music + "/Ann Lee");
    QCOMPARE(again.window().statusLine(), QStringLiteral("Status: 2 Files (subfolders included)"));
  }

  // F2 selects the name without ".mp3", so typing replaces only the name; a name typed
  // whole without the extension gets it, and the file stays in the list after a refresh.
  void renameInPlaceKeepsTheExtension() {
    UiFixture fixture;
    fixture.addMp3("Old Name.mp3");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    driver.clickRow(ListKind::v1, 0);
    QTest::keyClick(&window, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->text(), QStringLiteral("Old Name.mp3"));
    QCOMPARE(editor->selectedText(), QStringLiteral("Old Name"));
    editor->insert(QStringLiteral("夏の夜"));  // as an input method enters it
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(Exists(fixture.musicFolder() + "/夏の夜.mp3"));  // the editor commits after the key

    QTest::keyClick(&window, Qt::Key_F2);  // the renamed file is still the current one
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->selectedText(), QStringLiteral("夏の夜"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bare"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(Exists(fixture.musicFolder() + "/Bare.mp3"));
    QCOMPARE(driver.cell(ListKind::v1, 0, "FileName"), QStringLiteral("Bare.mp3"));
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: 1 Files"));
    QCOMPARE(driver.rowOf(ListKind::v1, "Bare.mp3"), 0);
  }

  // Escape during Write Tags stops it: the status line says after how many files, and the
  // bar and percentage go back to their start, as they do after a batch with a failed file
  // and after a stopped load.
  void aStoppedOrPartlyFailedRunLeavesNoBarStanding() {
    UiFixture fixture;
    for (int i = 0; i < 200; ++i) fixture.addMp3(virelo::test::NumberedMp3Name("f", i), {{"TIT2", "t"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("progress1045"));
    auto* percent = window.findChild<QLabel*>(QStringLiteral("static1068"));
    QVERIFY(bar != nullptr && percent != nullptr);
    QTableView* list = window.currentListPane()->tableView();

    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Escape); });
    QTest::keyClick(&window, Qt::Key_F3);
    const QRegularExpression stopped(QStringLiteral("^Status: Stopped after (\\d+) of 200 Files$"));
    const QRegularExpressionMatch match = stopped.match(window.statusLine());
    QVERIFY2(match.hasMatch(), qPrintable(window.statusLine()));
    QVERIFY(match.captured(1).toInt() < 200);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(percent->text(), QString());

    // A batch in which one of three files fails.
    for (int i = 3; i < 200; ++i) ::unlink((fixture.musicFolder() + "/" + virelo::test::NumberedMp3Name("f", i)).c_str());
    QTest::keyClick(&window, Qt::Key_F5);
    ::unlink((fixture.musicFolder() + "/" + virelo::test::NumberedMp3Name("f", 1)).c_str());
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 2 of 3 Files"));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(percent->text(), QString());

    // A load stopped by Escape.
    for (int i = 0; i < 400; ++i) fixture.addMp3(virelo::test::NumberedMp3Name("g", i));
    QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Escape); });
    window.runCommand(ui::kRefresh);
    QVERIFY2(window.statusLine().startsWith(QStringLiteral("Status: Loading stopped ")), qPrintable(window.statusLine()));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(percent->text(), QString());
  }

  // Each menu, the lists' context menu included, gives every access key to one item only,
  // and the context menu names the player as the File menu does.
  void menusHaveUniqueAccessKeysAndOneEnqueueText() {
    UiFixture fixture;
    WindowDriver driver(fixture.settingsPath(), "");
    ui::MainWindow& window = driver.window();
    QStringList duplicates;
    CollectDuplicateKeys(QStringLiteral("menu bar"), window.menuBar()->actions(), duplicates);
    for (ListKind kind : {ListKind::v1, ListKind::v2}) {
      CollectDuplicateKeys(QStringLiteral("context menu"), window.listPane(kind)->contextMenu()->actions(), duplicates);
    }
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(QStringLiteral("; "))));

    const QString inMenu = window.action(ui::kEnqueue)->text().remove(QLatin1Char('&'));
    QCOMPARE(inMenu, QStringLiteral("Enqueue in Player"));
    for (ListKind kind : {ListKind::v1, ListKind::v2}) {
      auto* item = window.listPane(kind)->contextMenu()->findChild<QAction*>(QStringLiteral("action%1").arg(ui::kEnqueue));
      QVERIFY(item != nullptr);
      QCOMPARE(item->text().remove(QLatin1Char('&')), inMenu);
    }
  }

  // Play and Help say what failed and why when the desktop cannot open the file.
  void playAndHelpWithoutAProgramSayWhy() {
    UiFixture fixture;
    fixture.addMp3("a.mp3");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    driver.clickRow(ListKind::v1, 0);
    {
      NoProgramSet noProgram;
      window.runCommand(ui::kPlay);
      window.runCommand(ui::kHelpContents);
    }
    QCOMPARE(WindowDriver::messages().size(), 2);
    const QString play = WindowDriver::messages().at(0);
    QVERIFY2(play.startsWith(QStringLiteral("Cannot play \"a.mp3\": no program is set to open ")) &&
                 play.contains(QStringLiteral("(audio/mpeg)")),
             qPrintable(play));
    const QString help = WindowDriver::messages().at(1);
    QVERIFY2(help.startsWith(QStringLiteral("Cannot show the help page ")) && help.contains(QStringLiteral("(text/html)")),
             qPrintable(help));

    // No opener at all on the machine.
    {
      TempDir emptyPath;
      const QByteArray oldPath = qgetenv("PATH");
      qputenv("PATH", QByteArray::fromStdString(emptyPath.path()));
      const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });
      window.runCommand(ui::kPlay);
    }
    QCOMPARE(WindowDriver::messages().size(), 3);
    QVERIFY2(WindowDriver::messages().at(2).contains(QStringLiteral("xdg-open is missing")),
             qPrintable(WindowDriver::messages().at(2)));

    QString failure;
    QVERIFY(!ui::OpenHelpPage(QString(), failure));
    QVERIFY2(failure.contains(QStringLiteral("the help page is missing")), qPrintable(failure));
  }

  // The README's list of what typing on the Filename Format page gives is the page's own:
  // each "*n" it names is a placeholder box or button of that page, and every one of them
  // is named.
  void theReadmeNamesWhatTheFilenamePageOffers() {
    virelo::Reporter quiet;
    ui::FilenameFormatPage page(quiet);
    QMap<QString, QString> offered;  // "*1" -> "<Artist>"
    const QRegularExpression label(QStringLiteral("^(<[A-Za-z]+>) = (\\*\\d)\\s*$"));
    for (QAbstractButton* control : page.findChildren<QAbstractButton*>()) {
      const QRegularExpressionMatch m = label.match(control->text());
      if (m.hasMatch()) offered[m.captured(2)] = m.captured(1);
    }
    QVERIFY(offered.size() >= 6);

    QFile readme(QStringLiteral(VIRELO_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("**Tag from file names.**"));
    QVERIFY(start >= 0);
    const qsizetype end = text.indexOf(QStringLiteral("\n- **"), start);
    const QString paragraph = text.mid(start, end - start);
    QMap<QString, QString> named;
    const QRegularExpression pair(QStringLiteral("`(\\*\\d)`[^`]*`(<[A-Za-z]+>)`"));
    for (auto it = pair.globalMatch(paragraph); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      named[m.captured(1)] = m.captured(2);
    }
    QCOMPARE(named, offered);
  }

  // The picture of the window is made only where the names can be drawn: an unassigned
  // character, which no font has, is reported, and with the Noto CJK fonts installed the demo folder's
  // Japanese names draw.
  void theScreenshotNeedsAFontForEveryName() {
    const QFont font = QApplication::font();
    QCOMPARE(ui::MissingGlyphs(QStringLiteral("Grey Static - 07 - Interference.mp3"), font), QString());
    QCOMPARE(ui::MissingGlyphs(QStringLiteral("bad \u0378 name"), font), QStringLiteral("\u0378"));
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK JP"))) {
      QSKIP("the Noto CJK fonts (fonts-noto-cjk) are not installed here");
    }
    QCOMPARE(ui::MissingGlyphs(QStringLiteral("Kaito Mori - 01 - 花火.mp3"), font), QString());
  }
};

QTEST_MAIN(WindowFlowTest)
#include "window_flow_test.moc"
