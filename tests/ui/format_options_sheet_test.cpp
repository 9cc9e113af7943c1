// SPDX-License-Identifier: GPL-3.0-or-later
// The format options sheet driven as a user drives it; the checks read the values the
// sheet hands back to the main window and the messages the parsers showed.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "formats/active_formats.h"
#include "formats/format_messages.h"
#include "ui/format_options/directory_format_page.h"
#include "ui/format_options/file_rename_page.h"
#include "ui/format_options/filename_format_page.h"
#include "ui/format_options/format_options_sheet.h"

namespace ui = virelo::ui;
using virelo::FormatOptionsValues;
using Strings = std::vector<std::string>;

namespace {

// Keeps each message in the order it was given, so a test can compare the exact sequence the
// parsers produced.
class RecordingReporter : public virelo::Reporter {
 public:
  void message(const std::string& text) override { messages.push_back(text); }
  Strings messages;
};

// The main window's values on a first start, with two more stored filename formats.
FormatOptionsValues StartValues() {
  // Messages from loading the stored formats are collected here and dropped.
  RecordingReporter quiet;
  virelo::CustomFormatSettings stored;
  stored.filenameFormat = "<Artist> - <Title>";
  // The stored list has the current filename format first, followed by two more.
  stored.fileFormats = Strings{"<Artist> - <Title>", "<Track>. <Title>", "<Album> - <Title>"};
  return virelo::FormatOptionsFrom(virelo::LoadActiveFormats(stored, quiet), stored, "");
}

// Finds a child of type T by object name anywhere under the page. A missing control ends the run
// with qFatal rather than going on with a null pointer.
template <typename T>
T* Control(QWidget* page, const char* name) {
  T* control = page->findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// Buttons are found by object name; the sheet's own buttons are named "OK", "Apply" and "Cancel".
void Click(QWidget* parent, const char* name) { QTest::mouseClick(Control<QPushButton>(parent, name), Qt::LeftButton); }

// Clicks the centre of the item's rectangle, so the list's own click handling runs and loads the
// entry into the box.
void ClickEntry(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

Strings Entries(QListWidget* list) {
  Strings texts;
  for (int row = 0; row < list->count(); ++row) texts.push_back(list->item(row)->text().toStdString());
  return texts;
}

// Waits until the sheet is active, so that typed keys reach its focused widget.
void Show(ui::FormatOptionsSheet& sheet) {
  sheet.show();
  if (!QTest::qWaitForWindowActive(&sheet)) qFatal("the sheet did not become active");
}

// Opens a page by its tab, as a click on the tab does.
void OpenPage(ui::FormatOptionsSheet& sheet, QWidget* page) { sheet.pages()->setCurrentWidget(page); }

}  // namespace

class FormatOptionsSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void typedCodesBecomeAStoredSelectedFormatAndUnopenedPagesKeepTheirValues() {
    RecordingReporter reporter;
    const FormatOptionsValues start = StartValues();
    ui::FormatOptionsSheet sheet(start, reporter);
    Show(sheet);
    QWidget* page = sheet.filenamePage();
    auto* box = Control<QLineEdit>(page, "edit1099");
    QCOMPARE(box->text(), QStringLiteral("<Artist> - <Title>"));
    Click(page, "button1102");  // Empty
    QVERIFY(!Control<QCheckBox>(page, "check1053")->isChecked());

    // Star codes turn into placeholders as they are typed: *6, *1 and *2 become <Track>, <Artist>
    // and <Title>.
    QTest::keyClicks(box, QStringLiteral("*6. *1 - *2"));
    QCOMPARE(box->text(), QStringLiteral("<Track>. <Artist> - <Title>"));
    for (const char* name : {"check1053", "check1054", "check1058"}) QVERIFY(Control<QCheckBox>(page, name)->isChecked());
    QVERIFY(!Control<QCheckBox>(page, "check1055")->isChecked());
    // Unticking a box takes its placeholder out; ticking it puts it in at the caret.
    QTest::mouseClick(Control<QCheckBox>(page, "check1053"), Qt::LeftButton);
    // Only the placeholder is removed; both spaces around it stay.
    QCOMPARE(box->text(), QStringLiteral("<Track>.  - <Title>"));
    // Index 8 is the first of the two spaces after "<Track>.". Ticking the box replaces that
    // selected space with the placeholder.
    box->setSelection(8, 1);
    QTest::mouseClick(Control<QCheckBox>(page, "check1053"), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("<Track>.<Artist> - <Title>"));
    QVERIFY(box->hasFocus());

    // Storing puts the format at the top of the list and selects it. No messages means it parsed.
    Click(page, "button1101");  // Store Format
    auto* list = Control<QListWidget>(page, "list1120");
    QCOMPARE(list->item(0)->text(), QStringLiteral("<Track>.<Artist> - <Title>"));
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(reporter.messages.empty());

    Click(&sheet, "OK");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    const FormatOptionsValues& result = sheet.values();
    // The new format comes first, and the three stored formats follow in their old order.
    QCOMPARE(result.formats.fileFormats,
             (Strings{"<Track>.<Artist> - <Title>", "<Artist> - <Title>", "<Track>. <Title>", "<Album> - <Title>"}));
    QCOMPARE(result.formats.filenameFormat, std::string("<Track>.<Artist> - <Title>"));
    QCOMPARE(result.formats.selectedFileFormat, 0);
    QCOMPARE(result.formats.activeFileFormat.placeholders, (Strings{"<Track>", "<Artist>", "<Title>"}));
    // The directory page was never opened, so its values come back as they went in.
    QVERIFY(result.formats.dirFormats == start.formats.dirFormats);
    QCOMPARE(result.formats.dirFormat, start.formats.dirFormat);
    QVERIFY(result.formats.activeDirFormat == start.formats.activeDirFormat);
  }

  void anInvalidFormatKeepsTheSheetOpenOnItsPageWithTheParsersMessage() {
    RecordingReporter reporter;
    ui::FormatOptionsSheet sheet(StartValues(), reporter);
    Show(sheet);
    auto* box = Control<QLineEdit>(sheet.filenamePage(), "edit1099");
    box->selectAll();
    // Two placeholders with nothing between them. OK gives two messages in this order, and the
    // sheet stays open.
    QTest::keyClicks(box, QStringLiteral("*1*2"));
    Click(&sheet, "OK");
    QVERIFY(sheet.isVisible());
    QCOMPARE(reporter.messages, (Strings{std::string(virelo::kNullSeparatorMessage), std::string(virelo::kInvalidFormatMessage)}));

    // Mended there, the sheet refuses the directory page's format next and shows that page.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("*1 - *2"));
    // The bad directory format is typed on its page, and then the filename page is shown again
    // before OK.
    OpenPage(sheet, sheet.directoryPage());
    auto* dirBox = Control<QLineEdit>(sheet.directoryPage(), "edit1127");
    dirBox->selectAll();
    QTest::keyClicks(dirBox, QStringLiteral("/Mu*sic/*1"));
    OpenPage(sheet, sheet.filenamePage());
    Click(&sheet, "OK");
    QVERIFY(sheet.isVisible());
    // The refused OK switches to the page whose format failed.
    QCOMPARE(sheet.pages()->currentWidget(), static_cast<QWidget*>(sheet.directoryPage()));
    QCOMPARE(reporter.messages.back(), std::string(virelo::kForbiddenInFolderMessage));
    // After a refused OK, values() still equals a fresh StartValues.
    QCOMPARE(sheet.values().formats.fileFormats, StartValues().formats.fileFormats);
  }

  void cancelHandsBackNothingChanged() {
    RecordingReporter reporter;
    const FormatOptionsValues start = StartValues();
    ui::FormatOptionsSheet sheet(start, reporter);
    Show(sheet);
    Click(sheet.filenamePage(), "button1104");  // Delete the selected format
    QTest::keyClicks(Control<QLineEdit>(sheet.filenamePage(), "edit1099"), QStringLiteral(" *4"));
    Click(sheet.filenamePage(), "button1101");
    // Apply comes before Cancel, yet Cancel still hands back the starting values.
    Click(&sheet, "Apply");
    OpenPage(sheet, sheet.renamePage());
    QTest::mouseClick(Control<QCheckBox>(sheet.renamePage(), "check1011"), Qt::LeftButton);
    Click(&sheet, "Cancel");
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QVERIFY(!sheet.isVisible());
    const FormatOptionsValues& result = sheet.values();
    QVERIFY(result.formats.fileFormats == start.formats.fileFormats);
    QCOMPARE(result.formats.filenameFormat, start.formats.filenameFormat);
    QCOMPARE(result.formats.selectedFileFormat, start.formats.selectedFileFormat);
    QVERIFY(result.formats.activeFileFormat == start.formats.activeFileFormat);
    QVERIFY(result.formats.dirFormats == start.formats.dirFormats);
    QCOMPARE(result.renameOptions.appendBitrate, start.renameOptions.appendBitrate);
    QCOMPARE(result.renameOptions.padBelow10, start.renameOptions.padBelow10);
  }

  void aStoredDirectoryFormatIsHandedBackWithItsChosenRoot() {
    RecordingReporter reporter;
    ui::FormatOptionsSheet sheet(StartValues(), reporter);
    QString pickerStart = QStringLiteral("never asked");
    // The picker replaces the folder dialog. It records the folder it was started in and returns a
    // root ending in two slashes.
    sheet.setFolderPicker([&pickerStart](QWidget*, const QString& start) {
      pickerStart = start;
      return QStringLiteral("/home/u/Music//");
    });
    Show(sheet);
    QWidget* page = sheet.directoryPage();
    OpenPage(sheet, page);
    auto* box = Control<QLineEdit>(page, "edit1127");
    QCOMPARE(box->text(), QStringLiteral("<Current Folder>/<Artist>/<Album>/"));
    Click(page, "button1102");  // Empty
    QTest::keyClicks(box, QStringLiteral("*1"));
    Click(page, "button1125");  // Add "\": the level separator
    Click(page, "button1098");  // <Year>
    Click(page, "button1091");  // Use Folder
    // The first call starts from an empty folder. The doubled slash comes back as one.
    QCOMPARE(pickerStart, QString());
    QCOMPARE(box->text(), QStringLiteral("/home/u/Music/<Artist>/<Year>"));
    Click(page, "button1092");  // <Current Folder> = *8 replaces the chosen root
    QCOMPARE(box->text(), QStringLiteral("<Current Folder>/<Artist>/<Year>"));
    Click(page, "button1091");
    // The second call starts from the root chosen the first time.
    QCOMPARE(pickerStart, QStringLiteral("/home/u/Music/"));
    QCOMPARE(box->text(), QStringLiteral("/home/u/Music/<Artist>/<Year>"));
    // end(false) moves the caret to the end without selecting, so the typed text is appended.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("/*3/"));
    Click(page, "button1101");
    QVERIFY(box->hasFocus());

    Click(&sheet, "OK");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    const FormatOptionsValues& result = sheet.values();
    // The stored format is put first and selected. Its three levels are <Artist>, <Year> and
    // <Album> under the chosen root.
    QCOMPARE(result.formats.dirFormats,
             (Strings{"/home/u/Music/<Artist>/<Year>/<Album>/", "<Current Folder>/<Artist>/<Album>/"}));
    QCOMPARE(result.formats.selectedDirFormat, 0);
    QCOMPARE(result.formats.activeDirFormat.root, std::string("/home/u/Music/"));
    QCOMPARE(result.formats.activeDirFormat.levels.size(), std::size_t(3));
    // lastFolder hands back the folder the picker returned, in its cleaned form.
    QCOMPARE(result.lastFolder, std::string("/home/u/Music/"));
    QVERIFY(reporter.messages.empty());
  }

  void movesWrapAroundAndDeleteSelectsTheEntryBefore() {
    RecordingReporter reporter;
    ui::FormatOptionsSheet sheet(StartValues(), reporter);
    Show(sheet);
    QWidget* page = sheet.filenamePage();
    auto* list = Control<QListWidget>(page, "list1120");
    auto* box = Control<QLineEdit>(page, "edit1099");
    ClickEntry(list, 1);
    QCOMPARE(box->text(), QStringLiteral("<Track>. <Title>"));
    QVERIFY(Control<QCheckBox>(page, "check1058")->isChecked());
    QVERIFY(!Control<QCheckBox>(page, "check1053")->isChecked());

    ClickEntry(list, 0);
    // Moving the first entry up sends it to the bottom, and the selection goes with it to row 2.
    Click(page, "button1049");  // Move up: the first goes last
    QCOMPARE(Entries(list), (Strings{"<Track>. <Title>", "<Album> - <Title>", "<Artist> - <Title>"}));
    QCOMPARE(list->currentRow(), 2);
    Click(page, "button1061");  // Move Down: the last goes to the top
    QCOMPARE(Entries(list), (Strings{"<Artist> - <Title>", "<Track>. <Title>", "<Album> - <Title>"}));
    QCOMPARE(list->currentRow(), 0);

    ClickEntry(list, 2);
    // Deleting the last entry selects row 1, the one before it, and loads it into the box.
    Click(page, "button1104");  // Delete: the entry before is selected and loaded
    QCOMPARE(Entries(list), (Strings{"<Artist> - <Title>", "<Track>. <Title>"}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(box->text(), QStringLiteral("<Track>. <Title>"));
    Click(page, "button1103");  // Edit: out of the list, still in the box
    QCOMPARE(Entries(list), Strings{"<Artist> - <Title>"});
    QCOMPARE(box->text(), QStringLiteral("<Track>. <Title>"));
  }

  void leadingTextsTakeAtMostThreeCharacters() {
    RecordingReporter reporter;
    ui::FormatOptionsSheet sheet(StartValues(), reporter);
    Show(sheet);
    OpenPage(sheet, sheet.renamePage());
    auto* first = Control<QLineEdit>(sheet.renamePage(), "edit1008");
    auto* second = Control<QLineEdit>(sheet.renamePage(), "edit1076");
    QVERIFY(!first->isEnabled());
    // Both boxes start disabled. Ticking check1010 enables them, and it is handed back as
    // padTrackNumbers.
    QTest::mouseClick(Control<QCheckBox>(sheet.renamePage(), "check1010"), Qt::LeftButton);
    QVERIFY(first->isEnabled() && second->isEnabled());
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("00000"));
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("ab"));
    // Five typed zeros leave three, while "ab" stays whole, being under the limit.
    QCOMPARE(first->text(), QStringLiteral("000"));
    Click(&sheet, "OK");
    QCOMPARE(sheet.values().renameOptions.padBelow10, std::string("000"));
    QCOMPARE(sheet.values().renameOptions.padBelow100, std::string("ab"));
    QVERIFY(sheet.values().renameOptions.padTrackNumbers);
  }
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn.
QTEST_MAIN(FormatOptionsSheetTest)
#include "format_options_sheet_test.moc"
