// SPDX-License-Identifier: GPL-3.0-or-later
// The preview of a batch before it runs: Rename Files (F2) with a filename format shows
// what would change, Cancel leaves every file, Run renames, and the setting turns it off.
#include <filesystem>
#include <map>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "support/child_process.h"
#include "ui/main_window/batch_preview_dialog.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/main_window.h"
#include "ui/preferences/preferences_dialog.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::test::Bytes;
using virelo::test::ReadFile;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

// Every file of a folder with its bytes.
std::map<std::string, Bytes> FolderBytes(const std::string& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return files;
}

// The "File → Change" rows of the open preview, one string per row.
QStringList Rows(QTableWidget* table) {
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    rows << QString::fromStdString(std::filesystem::path(table->item(row, 0)->text().toStdString()).filename().string()) +
                QStringLiteral(": ") + table->item(row, 1)->text();
  }
  return rows;
}

// The preview the window shows now, made active as the user would find it; it closes by
// itself after a while should a check fail, so that the test fails instead of waiting.
ui::BatchPreviewDialog* OpenPreview() {
  auto* dialog = qobject_cast<ui::BatchPreviewDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) return nullptr;
  QTimer::singleShot(5000, dialog, &QDialog::reject);
  dialog->activateWindow();
  if (!QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 2000)) return nullptr;
  return dialog;
}

// Presses a control through its accessibility interface, as assistive technology does.
void PressAccessibly(QWidget* control) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The offscreen platform does not give the window back its activation after a dialog.
void Reactivate(QWidget& window) {
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

const char* const kRenameSettings =
    "[CustomFormat]\nCFChk=1\nFilenameFormat=<Artist> - <Title>\nFFlistcount=1\nFF0=<Artist> - <Title>\n";

}  // namespace

class BatchPreviewTest : public QObject {
  Q_OBJECT

 private slots:
  void renamePreviewListsOldAndNewNamesCancelKeepsAndRunRenames() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"Song", "Ann Lee", "", "", "", 1, 12};
    fixture.addMp3("a.mp3", {}, &v1);
    fixture.addMp3("b.mp3");  // no ID3v1.1 tag: refused
    fixture.writeSettings(kRenameSettings);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    const auto before = FolderBytes(fixture.musicFolder());

    // Cancel: the dialog lists each file with its change, and every file stays.
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
      ui::BatchPreviewDialog* dialog = OpenPreview();
      QVERIFY(dialog != nullptr);
      shown = Rows(dialog->table());
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("button1313")), Qt::LeftButton);
    });
    QTest::keyClick(&window, Qt::Key_F2);
    QCOMPARE(shown, (QStringList{QStringLiteral("a.mp3: Rename: a.mp3 \u2192 Ann Lee - Song.mp3"),
                                 QStringLiteral("b.mp3: ERROR: No ID3v1.1 Tag")}));
    QVERIFY(FolderBytes(fixture.musicFolder()) == before);
    Reactivate(window);

    // Run, the preview switched off on the way with the keyboard: Tab from the table
    // reaches the check box, Space unticks it; Run is pressed through accessibility.
    QTimer::singleShot(0, [] {
      ui::BatchPreviewDialog* dialog = OpenPreview();
      QVERIFY(dialog != nullptr);
      auto* always = dialog->findChild<QCheckBox*>(QStringLiteral("check1311"));
      QVERIFY(always->isChecked());
      dialog->table()->setFocus();
      QTest::keyClick(dialog->table(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), always);
      QTest::keyClick(always, Qt::Key_Space);
      QVERIFY(!always->isChecked());
      PressAccessibly(dialog->findChild<QPushButton*>(QStringLiteral("button1312")));
    });
    QTest::keyClick(&window, Qt::Key_F2);
    auto after = FolderBytes(fixture.musicFolder());
    QCOMPARE(after.count("a.mp3"), std::size_t{0});
    QVERIFY(after["Ann Lee - Song.mp3"] == before.at("a.mp3"));
    QVERIFY(after["b.mp3"] == before.at("b.mp3"));
    QVERIFY(!window.settings().preferences.previewRenames);
  }

  // The preview switched off on the Miscellaneous page of the preferences (its box ticked
  // off through accessibility): F2 renames at once, and the settings file keeps the choice.
  void withThePreviewOffNoDialogComes() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1{"Song", "Ann Lee", "", "", "", 1, 12};
    fixture.addMp3("a.mp3", {}, &v1);
    fixture.writeSettings(kRenameSettings);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<ui::PreferencesDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->showPage(ui::PreferencesPage::miscellaneous);
      auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("check1301"));
      QVERIFY(box != nullptr && box->isChecked());
      QVERIFY(!dialog->findChild<QCheckBox*>(QStringLiteral("check1302"))->isChecked());
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      QVERIFY(!box->isChecked());
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);  // OK
    });
    window.runCommand(ui::kPreferences);
    QVERIFY(!window.settings().preferences.previewRenames);
    Reactivate(window);

    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    bool dialogShown = false;
    QTimer guard;  // a dialog that did come is closed, so that the test fails instead of waiting
    QObject::connect(&guard, &QTimer::timeout, [&dialogShown] {
      if (auto* dialog = qobject_cast<ui::BatchPreviewDialog*>(QApplication::activeModalWidget())) {
        dialogShown = true;
        dialog->reject();
      }
    });
    guard.start(50);
    QTest::keyClick(&window, Qt::Key_F2);
    guard.stop();
    QVERIFY(!dialogShown);
    QVERIFY(std::filesystem::exists(fixture.musicFolder() + "/Ann Lee - Song.mp3"));
    window.close();
    const Bytes saved = ReadFile(fixture.settingsPath());
    QVERIFY(std::string(saved.begin(), saved.end()).find("PreviewRenames=0") != std::string::npos);
  }

  // Write Tags with a filename format, its preview switched on: the fields that would
  // change, and Run writes them (mutagen reads them back).
  void tagsFromNamesPreviewShowsFieldsAndRunWritesThem() {
    UiFixture fixture;
    const std::string path = fixture.addMp3("Ann Lee - First Song.mp3", {{"TIT2", "x"}, {"TALB", "Kept"}});
    fixture.writeSettings(
        "[CustomFormat]\nCFChk=1\nFilenameFormat=<Artist> - <Title>\nFFlistcount=1\nFF0=<Artist> - <Title>\n"
        "[CurrentTab]\nnTab=1\n[Preferences]\nPreviewTagsFromNames=1\n");
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
      ui::BatchPreviewDialog* dialog = OpenPreview();
      QVERIFY(dialog != nullptr);
      shown = Rows(dialog->table());
      QTest::keyClick(dialog->table(), Qt::Key_Return);  // Run is the default button
    });
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(shown, (QStringList{QStringLiteral("Ann Lee - First Song.mp3: ID3v2 Title: x \u2192 First Song"),
                                 QStringLiteral("Ann Lee - First Song.mp3: ID3v2 Artist: (empty) \u2192 Ann Lee")}));
    QCOMPARE(QString::fromStdString(virelo::test::ShellOutput(
                 "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3; t = ID3(sys.argv[1]); "
                 "print(t[\"TIT2\"].text[0] + \"|\" + t[\"TPE1\"].text[0] + \"|\" + t[\"TALB\"].text[0])' '" + path + "'")),
             QStringLiteral("First Song|Ann Lee|Kept\n"));
  }
};

QTEST_MAIN(BatchPreviewTest)
#include "batch_preview_test.moc"
