// SPDX-License-Identifier: GPL-3.0-or-later
// Several files selected at once: the editor marks the fields whose values differ, and
// Write Tags leaves them alone until a value is typed.
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "support/child_process.h"
#include "ui/main_window/main_window.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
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

// The artist of the file's ID3v1 tag as mutagen reads it; empty when mutagen is missing.
std::string MutagenArtist(const std::string& path) {
  if (access("/usr/bin/python3", X_OK) != 0) return {};
  return virelo::test::ShellOutput("PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
                                   "from mutagen.id3 import ParseID3v1\n"
                                   "t = ParseID3v1(open(sys.argv[1], \"rb\").read()[-128:])\n"
                                   "print(t[\"TPE1\"].text[0])' '" +
                                   path + "' 2>/dev/null");
}

}  // namespace

class DifferentValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void twoFilesShowTheirDifferingArtistAsAHintAndKeepItUntilTyped() {
    UiFixture fixture;
    const virelo::test::Id3v1Fields v1a{"One", "Ann Lee", "Live", "", "", 1, 12};
    const virelo::test::Id3v1Fields v1b{"Two", "Bo Diddle", "Live", "", "", 2, 12};
    const std::string a = fixture.addMp3("a.mp3", {}, &v1a);
    const std::string b = fixture.addMp3("b.mp3", {}, &v1b);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    driver.clickRow(ListKind::v1, 0);
    driver.clickRow(ListKind::v1, 1, Qt::ShiftModifier);

    QLineEdit* artist = Visible<QLineEdit>(&window, QStringLiteral("edit1001"));
    QLineEdit* album = Visible<QLineEdit>(&window, QStringLiteral("edit1002"));
    QCOMPARE(artist->text(), QString());
    QCOMPARE(artist->placeholderText(), QStringLiteral("(different values)"));
    QVERIFY(artist->accessibleDescription().contains(QStringLiteral("different values")));
    QCOMPARE(album->text(), QStringLiteral("Live"));
    QCOMPARE(album->placeholderText(), QString());

    // Ticked and untouched, the artist is not written: each file keeps its own.
    QCheckBox* writeArtist = Visible<QCheckBox>(&window, QStringLiteral("check1025"));
    if (!writeArtist->isChecked()) QTest::mouseClick(writeArtist, Qt::LeftButton);
    QVERIFY(writeArtist->isChecked());
    const auto aBefore = virelo::test::ReadFile(a);
    const auto bBefore = virelo::test::ReadFile(b);
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(driver.cell(ListKind::v1, 0, "Artist"), QStringLiteral("Ann Lee"));
    QCOMPARE(driver.cell(ListKind::v1, 1, "Artist"), QStringLiteral("Bo Diddle"));
    // An ID3v1.1 tag is written in place: only the ticked fields that are one value change.
    const auto aAfter = virelo::test::ReadFile(a);
    QCOMPARE(std::string(aAfter.end() - 95, aAfter.end() - 65), std::string(aBefore.end() - 95, aBefore.end() - 65));
    const auto bAfter = virelo::test::ReadFile(b);
    QCOMPARE(std::string(bAfter.end() - 95, bAfter.end() - 65), std::string(bBefore.end() - 95, bBefore.end() - 65));
    if (!MutagenArtist(a).empty()) {
      QCOMPARE(MutagenArtist(a), std::string("Ann Lee\n"));
      QCOMPARE(MutagenArtist(b), std::string("Bo Diddle\n"));
    }

    // Typed, it is one value for both files.
    artist = Visible<QLineEdit>(&window, QStringLiteral("edit1001"));
    artist->setFocus();
    QTest::keyClicks(artist, QStringLiteral("Cy Young"));
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(driver.cell(ListKind::v1, 0, "Artist"), QStringLiteral("Cy Young"));
    QCOMPARE(driver.cell(ListKind::v1, 1, "Artist"), QStringLiteral("Cy Young"));
    for (const std::string& path : {a, b}) {
      const std::string read = MutagenArtist(path);
      if (!read.empty()) {
        QCOMPARE(read, std::string("Cy Young\n"));
      }
    }
  }
};

QTEST_MAIN(DifferentValuesTest)
#include "different_values_test.moc"
