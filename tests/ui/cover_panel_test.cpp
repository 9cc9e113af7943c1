// SPDX-License-Identifier: GPL-3.0-or-later
// The cover beside the ID3v2.x fields, driven through the real window: the Set button with
// its file dialog answered, a drop on the thumbnail, Remove through the accessibility
// interface; the checks read the files' bytes back, and mutagen reads the pictures.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "support/child_process.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"
#include "ui/editor/cover_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/main_window/main_window.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using virelo::ListKind;
using virelo::Tab;
using virelo::test::Bytes;
using virelo::test::ReadFile;
using virelo::test::UiFixture;
using virelo::test::WindowDriver;
namespace ui = virelo::ui;

namespace {

Bytes BytesOf(const QByteArray& data) { return Bytes(data.begin(), data.end()); }

// A real PNG picture of the given size, as a program that saves pictures writes it.
QByteArray PngPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0x20, 0x60, 0xA0));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// The pictures of a file as mutagen reads them: "type mime hex-of-the-bytes" a line.
QString MutagenPictures(const std::string& path) {
  return QString::fromStdString(virelo::test::ShellOutput(
      "/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3\n"
      "for f in ID3(sys.argv[1]).getall(\"APIC\"): print(int(f.type), f.mime, f.data.hex())' '" + path + "' 2>&1"));
}

ui::CoverPanel* Panel(ui::MainWindow& window) { return window.tagPage(Tab::id3v2)->coverPanel(); }

template <typename T>
T* PanelControl(ui::MainWindow& window, const char* name) {
  T* control = Panel(window)->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s beside the cover", name);
  return control;
}

// Answers the cover's file dialog once it is open: types `path` and presses Open. A dialog
// that is not the expected one is cancelled, so the test never hangs.
void AnswerCoverDialog(const QString& path, bool& answered) {
  QTimer::singleShot(0, [path, &answered] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (dialog->objectName() != QStringLiteral("coverDialog") || name == nullptr || buttons == nullptr) {
      dialog->reject();
      return;
    }
    name->setText(path);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    if (!QTest::qWaitFor([open] { return open->isEnabled(); }, 5000)) {
      dialog->reject();
      return;
    }
    answered = true;
    QTest::mouseClick(open, Qt::LeftButton);
    QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });  // Open did not close it
  });
}

void Drop(QWidget* target, const QString& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

}  // namespace

class CoverPanelTest : public QObject {
  Q_OBJECT

 private slots:
  // Two files selected, Set with the file dialog answered: both get the picture's exact
  // bytes, every other frame stays, and the panel shows what the picture is and that the
  // two files share it.
  void setButtonGivesTheSelectedFilesThePicture() {
    UiFixture fixture;
    const std::string a = fixture.addMp3("a.mp3", {{"TIT2", "One"}, {"TPE1", "Band"}});
    const std::string b = fixture.addMp3("b.mp3", {{"TIT2", "Two"}});
    const Bytes titleA = virelo::test::Id3v2RawFrame("TIT2", virelo::test::Latin1Text("One"), 3);
    virelo::test::TempDir pictures;
    const QByteArray png = PngPicture(32, 24);
    virelo::test::WriteFile(pictures / "cover.png", BytesOf(png));
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "b.mp3"), Qt::ShiftModifier);
    QTRY_COMPARE(Panel(window)->sharing(), QStringLiteral("None of the 2 selected files has a picture."));
    QCOMPARE(PanelControl<QLabel>(window, "coverThumbnail")->text(), QStringLiteral("No picture"));

    bool answered = false;
    AnswerCoverDialog(QString::fromStdString(pictures / "cover.png"), answered);
    QTest::mouseClick(PanelControl<QPushButton>(window, "coverSetButton"), Qt::LeftButton);

    QVERIFY(answered);
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Set Front Cover 2 of 2 Files"));
    const QString expected = QStringLiteral("3 image/png %1\n").arg(QString::fromLatin1(png.toHex()));
    QCOMPARE(MutagenPictures(a), expected);
    QCOMPARE(MutagenPictures(b), expected);
    QVERIFY(virelo::test::Contains(ReadFile(a), titleA));
    QTRY_COMPARE(Panel(window)->caption(), QStringLiteral("PNG, 32 \u00D7 24, %1 bytes").arg(png.size()));
    QVERIFY(!PanelControl<QLabel>(window, "coverThumbnail")->pixmap().isNull());
    QCOMPARE(Panel(window)->sharing(), QStringLiteral("All 2 selected files have the same picture."));
  }

  // A picture dropped on the thumbnail becomes the front cover; one Qt cannot decode shows
  // a sentence instead of a thumbnail. Remove works through the accessibility interface,
  // and the panel's controls are reached with Tab.
  void dropSetsTheCoverAndRemoveTakesItOff() {
    UiFixture fixture;
    const std::string a = fixture.addMp3("a.mp3", {{"TIT2", "One"}});
    virelo::test::TempDir pictures;
    // A JPEG by its first bytes, but no picture any reader can decode.
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
    virelo::test::WriteFile(pictures / "broken.jpg", jpeg);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "a.mp3"));
    auto* thumbnail = PanelControl<QLabel>(window, "coverThumbnail");

    Drop(thumbnail, QString::fromStdString(pictures / "broken.jpg"));

    QVERIFY(virelo::test::Contains(ReadFile(a), jpeg));
    QCOMPARE(window.statusLine(), QStringLiteral("Status: Set Front Cover 1 of 1 Files"));
    QTRY_COMPARE(thumbnail->text(), QStringLiteral("This picture cannot be shown."));
    QCOMPARE(Panel(window)->caption(), QStringLiteral("JPEG, 17 bytes"));
    QVERIFY(thumbnail->accessibleName().contains(QStringLiteral("JPEG, 17 bytes")));

    // Tab walks from the page's buttons into the panel.
    auto* remove = PanelControl<QPushButton>(window, "coverRemoveButton");
    QWidget* start = window.tagPage(Tab::id3v2)->findChild<QPushButton*>(QStringLiteral("button1081"));  // Invert
    start->setFocus();
    QSet<QString> reached;
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached.insert(QApplication::focusWidget()->objectName());
    }
    for (const char* name : {"coverThumbnail", "coverSetButton", "coverExtractButton", "coverRemoveButton"})
      QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
    QVERIFY(!remove->accessibleName().isEmpty());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(remove);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    // The press is animated: the click follows a moment later.
    QTRY_COMPARE(window.statusLine(), QStringLiteral("Status: Removed Front Cover 1 of 1 Files"));
    QVERIFY(!virelo::test::Contains(ReadFile(a), jpeg));
    QCOMPARE(MutagenPictures(a), QString());
    QTRY_COMPARE(thumbnail->text(), QStringLiteral("No picture"));
  }
};

QTEST_MAIN(CoverPanelTest)
#include "cover_panel_test.moc"
