// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout measured as a user sees it: at its first size, at the smallest
// size it can be dragged to and on a large screen, every text shows whole, the list gets
// the room, and the split between the list and the editor is kept in the settings file.
#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>

#include "support/temp_dir.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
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

// The smallest size of the window, and a full-HD screen's.
const QSize kSmallest(767, 576);
const QSize kLarge(1920, 1080);

template <typename T>
T* Control(QWidget& root, const QString& name) {
  T* control = root.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

// The width a line edit has for its text: its contents less the frame, the text margins
// and the two pixels it keeps on each side of the text (as QLineEdit paints).
int TextRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->contentsRect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

// The width a closed drop-down has for its current text (the style draws it one pixel in
// from each side of the edit field).
int TextRoom(const QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  option.frame = box->hasFrame();
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

int Advance(const QWidget* widget, const QString& text) { return widget->fontMetrics().horizontalAdvance(text); }

// What a push button adds around its text, measured on a text long enough that the
// style's smallest button width does not count.
int PushButtonPadding(const QFont& font) {
  QPushButton probe(QString(24, QLatin1Char('M')));
  probe.setFont(font);
  return probe.sizeHint().width() - Advance(&probe, probe.text());
}

// Opens the window as the program does: at the size it chooses itself unless `size` is
// given, with the settings file `settings`.
std::unique_ptr<ui::MainWindow> OpenWindow(const std::string& settings, QSize size = {}) {
  ui::StartOptions options;
  options.settingsPath = settings;
  auto window = std::make_unique<ui::MainWindow>(options);
  if (size.isValid()) window->resize(size);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was not shown");
  QCoreApplication::processEvents();
  return window;
}

// Every text of the window that is cut at the window's present size: buttons and check
// boxes narrower than their text needs, one-line labels narrower than their text, and
// drop-downs and the editor's boxes too narrow for the text they hold.
QStringList CutTexts(QWidget& window) {
  QStringList cut;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    // A push button's width hint has a floor above a short text; its text needs only the
    // padding around it. A check box needs its whole width hint.
    const int needed = qobject_cast<const QPushButton*>(button) != nullptr
                           ? std::min(button->sizeHint().width(), Advance(button, button->text()) + PushButtonPadding(button->font()))
                           : button->sizeHint().width();
    if (button->width() < needed) cut << button->text();
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                          : label->width() < label->minimumSizeHint().width()) {
      cut << label->text();
    }
  }
  for (const QComboBox* box : window.findChildren<QComboBox*>()) {
    if (box->isVisible() && Advance(box, box->currentText()) > TextRoom(box)) cut << box->currentText();
  }
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    // The path box scrolls through a long path; the editor's boxes must show their value.
    if (!edit->isVisible() || edit->isReadOnly() || qobject_cast<QComboBox*>(edit->parentWidget()) != nullptr) continue;
    if (Advance(edit, edit->text()) > TextRoom(edit)) cut << edit->text();
  }
  return cut;
}

QWidget* ListArea(ui::MainWindow& window) { return Control<QWidget>(window, QStringLiteral("group1073")); }
QSplitter* Split(ui::MainWindow& window) { return Control<QSplitter>(window, QStringLiteral("splitter1072")); }
int LowerHeight(ui::MainWindow& window) { return Split(window)->sizes().at(1); }

// Drags the handle between the list and the editor by `dy` pixels, as the user does.
void DragSplit(ui::MainWindow& window, int dy) {
  QWidget* handle = Split(window)->handle(1);
  const QPoint middle = handle->rect().center();
  QTest::mousePress(handle, Qt::LeftButton, {}, middle);
  QTest::mouseMove(handle, middle + QPoint(0, dy / 2));
  QTest::mouseMove(handle, middle + QPoint(0, dy));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, dy));
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void theCurrentFilesWholeStatusShowsUnderTheList() {
    UiFixture fixture;
    fixture.addMp3("untitled.mp3", {{"TIT2", "Title"}});
    fixture.addMp3("Artist - Title.mp3", {{"TIT2", "Title"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    window.resize(kSmallest);
    QTest::mouseClick(Control<QAbstractButton>(window, QStringLiteral("check1031")), Qt::LeftButton);  // Use Filename Format
    driver.clickRow(ListKind::v1, 0);
    driver.clickRow(ListKind::v1, 1, Qt::ShiftModifier);
    window.runCommand(ui::kWriteTags);

    const int failed = driver.rowOf(ListKind::v1, "untitled.mp3");
    const QString reason = driver.cell(ListKind::v1, failed, "Status");
    QCOMPARE(reason, QStringLiteral("ERROR: The file name does not match the format"));
    QLabel* status = Control<QLabel>(*window.listPane(ListKind::v1), QStringLiteral("static1007"));
    for (const auto& [row, expected] : {std::pair{failed, reason}, std::pair{1 - failed, QStringLiteral("OK")}}) {
      driver.clickRow(ListKind::v1, row);
      QCOMPARE(status->text(), expected);
      QVERIFY2(CutTexts(*window.listPane(ListKind::v1)).isEmpty(), qPrintable(expected));
      QVERIFY(Advance(status, expected) <= status->contentsRect().width());
    }
    // The Status of the ID3v2.x list's current file shows under that list.
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    driver.clickRow(ListKind::v2, driver.rowOf(ListKind::v2, "untitled.mp3"));
    QCOMPARE(Control<QLabel>(*window.listPane(ListKind::v2), QStringLiteral("static1007"))->text(), reason);
  }

  void theListGetsTheLargerShareAtTheFirstStart() {
    UiFixture fixture;
    auto window = OpenWindow(fixture.settingsPath());
    QVERIFY2(ListArea(*window)->height() > LowerHeight(*window),
             qPrintable(QStringLiteral("list %1, lower area %2").arg(ListArea(*window)->height()).arg(LowerHeight(*window))));
    // The list shows at least a dozen rows at that size.
    QTableView* list = window->currentListPane()->tableView();
    QVERIFY(list->viewport()->height() >= 12 * list->verticalHeader()->defaultSectionSize());
  }

  void theSplitIsSavedInTheSettingsFileAndRestored() {
    UiFixture fixture;
    int moved = 0;
    {
      auto window = OpenWindow(fixture.settingsPath(), QSize(1000, 760));
      const int before = LowerHeight(*window);
      DragSplit(*window, -80);  // the lower area grows
      moved = LowerHeight(*window);
      QVERIFY2(moved >= before + 60, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(moved)));
      window->close();
    }
    const auto saved = ReadFile(fixture.settingsPath());
    QVERIFY(std::string(saved.begin(), saved.end()).find("\nLowerHeight=" + std::to_string(moved) + "\n") != std::string::npos);
    {
      auto window = OpenWindow(fixture.settingsPath());
      QCOMPARE(window->size(), QSize(1000, 760));
      QCOMPARE(LowerHeight(*window), moved);
      // The list takes the growth of the window; the lower area keeps its height.
      window->resize(1000, 900);
      QTRY_COMPARE(LowerHeight(*window), moved);
    }
    // A settings file from before the split places the window and gives the list the
    // larger share.
    fixture.writeSettings("[Version 1.2]\nflags=0\nshowCmd=1\nx1=10\ny1=10\nx2=1010\ny2=770\n");
    auto window = OpenWindow(fixture.settingsPath());
    QCOMPARE(window->size(), QSize(1000, 760));
    QVERIFY(ListArea(*window)->height() > LowerHeight(*window));
  }

  void directoryFormatsShowTheirWholeText() {
    UiFixture fixture;
    const QString longest = QStringLiteral("<Current Folder>/<Genre>/<Artist>/<Year> - <Album> (<Comment>)/");
    fixture.writeSettings("[CustomFormat]\nDFChk=1\nDirFormat=<Current Folder>/<Artist>/<Album>/\nDFlistcount=3\n"
                          "DF0=<Current Folder>/<Artist>/<Album>/\nDF1=" + longest.toStdString() +
                          "\nDF2=<Current Folder>/<Year>/\n");
    auto window = OpenWindow(fixture.settingsPath(), kSmallest);
    auto* box = Control<QComboBox>(*window, QStringLiteral("combo1035"));
    QCOMPARE(box->currentText(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    QVERIFY2(Advance(box, box->currentText()) <= TextRoom(box),
             qPrintable(QStringLiteral("%1 > %2").arg(Advance(box, box->currentText())).arg(TextRoom(box))));
    QCOMPARE(box->toolTip(), box->currentText());

    box->showPopup();
    QWidget* popup = box->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY2(box->view()->viewport()->width() >= Advance(box->view(), longest),
             qPrintable(QStringLiteral("%1 < %2").arg(box->view()->viewport()->width()).arg(Advance(box->view(), longest))));
    box->hidePopup();
    box->setCurrentIndex(1);
    QCOMPARE(box->toolTip(), longest);
  }

  void nothingIsCutAtTheFirstSizeTheSmallestAndALargeOne() {
    UiFixture fixture;
    virelo::test::Id3v1Fields v1;
    v1.title = "Title";
    v1.year = "1979";
    v1.track = 255;
    fixture.addMp3("a.mp3", {{"TIT2", "Title"}, {"TDRC", "1979-05-12"}, {"TRCK", "12/255"}}, &v1);
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    for (const QSize size : {QSize(), kSmallest, kLarge}) {
      window.hide();
      if (size.isValid()) window.resize(size);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      for (const Tab tab : {Tab::id3v1, Tab::id3v2}) {
        QTest::keyClick(&window, tab == Tab::id3v1 ? Qt::Key_1 : Qt::Key_2, Qt::ControlModifier);
        driver.clickRow(tab == Tab::id3v1 ? ListKind::v1 : ListKind::v2, 0);
        QCOMPARE(Control<QLineEdit>(*window.tagPage(tab), QStringLiteral("edit1003"))->text(),
                 tab == Tab::id3v1 ? QStringLiteral("1979") : QStringLiteral("1979-05-12"));
        const QStringList cut = CutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1x%2: %3").arg(window.width()).arg(window.height()).arg(cut.join(QStringLiteral(", ")))));
      }
    }
  }

  void theExtraWidthOfALargeWindowGoesToTheListAndTheTextFields() {
    UiFixture fixture;
    fixture.addMp3("a.mp3", {{"TIT2", "Title"}});
    WindowDriver driver(fixture.settingsPath(), fixture.musicFolder());
    ui::MainWindow& window = driver.window();
    window.resize(kLarge);
    QCoreApplication::processEvents();
    ui::TagPage* page = window.tagPage(Tab::id3v1);
    auto* year = Control<QLineEdit>(*page, QStringLiteral("edit1003"));
    auto* track = Control<QLineEdit>(*page, QStringLiteral("edit1006"));
    auto* title = Control<QLineEdit>(*page, QStringLiteral("edit1000"));
    QVERIFY2(TextRoom(year) < Advance(year, QStringLiteral("000000")), qPrintable(QString::number(year->width())));
    QVERIFY2(TextRoom(track) < Advance(track, QStringLiteral("00000")), qPrintable(QString::number(track->width())));
    QVERIFY2(title->width() > window.width() / 2, qPrintable(QString::number(title->width())));
    QVERIFY(driver.currentList()->width() > window.width() * 9 / 10);
    // The command buttons keep the width their text needs.
    QWidget* buttonRow = Control<QPushButton>(window, QStringLiteral("button1063"))->parentWidget();
    for (const char* name : {"button1063", "button1065", "button1052", "button1069", "button1051", "button1062",
                             "button1071", "button1070"}) {
      auto* button = buttonRow->findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
      QVERIFY2(button != nullptr, name);
      QVERIFY2(button->width() == button->sizeHint().width(),
               qPrintable(QStringLiteral("%1: %2 of %3").arg(QString::fromLatin1(name)).arg(button->width()).arg(button->sizeHint().width())));
    }
  }

  void aLongStatusLineIsCutInsteadOfPushingTheEditorAside() {
    UiFixture fixture;
    WindowDriver driver(fixture.settingsPath(), std::string());
    ui::MainWindow& window = driver.window();
    QCoreApplication::processEvents();
    QWidget* editor = Control<QWidget>(window, QStringLiteral("group1012"));
    auto* status = Control<QGroupBox>(window, QStringLiteral("group1067"));
    const QRect editorBefore = editor->geometry();
    const QRect statusBefore = status->geometry();
    const QString line = QStringLiteral("Status: ") + QStringLiteral("a message far longer than the panel ").repeated(4).trimmed();
    auto& reporter = dynamic_cast<ui::GuiReporter&>(window.context().reporter);
    reporter.setStatusLine(line.toStdString());
    reporter.flush();
    QCoreApplication::processEvents();
    QCOMPARE(editor->geometry(), editorBefore);
    QCOMPARE(status->geometry(), statusBefore);
    QCOMPARE(window.statusLine(), line);
    QVERIFY(status->title().endsWith(QChar(0x2026)));
    QCOMPARE(status->toolTip(), window.statusLine());
    QVERIFY2(CutTexts(window).isEmpty(), qPrintable(CutTexts(window).join(QStringLiteral(", "))));
  }
};

// The window is measured on a full-HD screen, where the first start has room for its own
// size (Qt's offscreen screen is 800 x 600 unless told otherwise).
int main(int argc, char** argv) {
  virelo::test::TempDir dir;
  virelo::test::WriteFile(dir / "screen.json",
                          R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  if (qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) == QStringLiteral("offscreen")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(dir / "screen.json"));
  }
  QApplication app(argc, argv);
  WindowLayoutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_layout_test.moc"
