// SPDX-License-Identifier: GPL-3.0-or-later
// The preference "ID3v1 text encoding" chosen in the window: the lists are read again in
// the chosen code page, and the editor writes in it.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/child_process.h"
#include "ui/main_window/command_ids.h"
#include "ui/preferences/preferences_dialog.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::test::ReadFile;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

template <typename Widget>
Widget* Visible(QWidget* parent, const QString& name) {
  for (Widget* widget : parent->findChildren<Widget*>(name)) {
    if (widget->isVisible()) return widget;
  }
  qFatal("no visible %s", qPrintable(name));
}

// The title of the file's ID3v1 tag as mutagen finds it, its bytes decoded as Windows-1251
// by Python; empty when mutagen is missing.
std::string MutagenTitle1251(const std::string& path) {
  if (access("/usr/bin/python3", X_OK) != 0) return {};
  return virelo::test::ShellOutput(
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
      "from mutagen.id3 import ParseID3v1\n"
      "t = ParseID3v1(open(sys.argv[1], \"rb\").read()[-128:])\n"
      "print(t[\"TIT2\"].text[0].encode(\"latin-1\").decode(\"cp1251\"))' '" +
      path + "' 2>/dev/null");
}

}  // namespace

class Id3v1EncodingTest : public QObject {
  Q_OBJECT

 private slots:
  void choosingWindows1251ShowsAndWritesCyrillicTitles() {
    UiFixture fixture;
    virelo::test::Id3v1Fields v1;
    v1.title = "\xCA\xE8\xED\xEE";  // "Кино" in Windows-1251
    const std::string path = fixture.addMp3("a.mp3", {}, &v1);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QCOMPARE(driver.cell(ListKind::v1, 0, "Title"), QStringLiteral("Êèíî"));  // read as ISO-8859-1

    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<ui::PreferencesDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      dialog->showPage(ui::PreferencesPage::miscellaneous);
      auto* box = dialog->findChild<QComboBox*>(QStringLiteral("combo1601"));
      QVERIFY(box != nullptr);
      QCOMPARE(box->accessibleName(), QStringLiteral("ID3v1 text encoding"));
      QVERIFY(box->focusPolicy() & Qt::TabFocus);
      QCOMPARE(box->currentData().toString(), QStringLiteral("ISO-8859-1"));
      box->setFocus();
      QTest::keyClicks(box, QStringLiteral("Windows-1251"));
      QCOMPARE(box->currentText(), QStringLiteral("Windows-1251 (Cyrillic)"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    });
    window.runCommand(ui::kPreferences);
    QTRY_COMPARE(driver.cell(ListKind::v1, 0, "Title"), QStringLiteral("Кино"));
    window.activateWindow();  // the keys go to the window again once the dialog is gone
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The editor writes a Cyrillic title in the same code page.
    driver.clickRow(ListKind::v1, 0);
    QLineEdit* title = Visible<QLineEdit>(&window, QStringLiteral("edit1000"));
    title->setFocus();
    title->selectAll();
    // (keyClicks takes Latin-1 only: each Cyrillic letter is its own key event.)
    for (const QChar letter : QStringLiteral("Звезда")) {
      QTest::sendKeyEvent(QTest::Click, title, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
    QCOMPARE(title->text(), QStringLiteral("Звезда"));
    QVERIFY(Visible<QCheckBox>(&window, QStringLiteral("check1024"))->isChecked());
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Mass Tagged 1 of 1 Files"));
    const auto bytes = ReadFile(path);
    QCOMPARE(std::string(bytes.end() - 125, bytes.end() - 95),
             std::string("\xC7\xE2\xE5\xE7\xE4\xE0") + std::string(24, '\0'));
    const std::string mutagen = MutagenTitle1251(path);
    if (!mutagen.empty()) {
      QCOMPARE(mutagen, std::string("Звезда\n"));
    }
    QCOMPARE(driver.cell(ListKind::v1, 0, "Title"), QStringLiteral("Звезда"));
  }
};

QTEST_MAIN(Id3v1EncodingTest)
#include "id3v1_encoding_test.moc"
