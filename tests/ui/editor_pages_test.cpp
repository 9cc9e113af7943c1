// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "model/folder_loader.h"
#include "operations/field_enabling.h"
#include "operations/operation_settings.h"
#include "textcase/correct_case.h"
#include "ui/editor/lyrics_page.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/support/ui_fixture.h"

using namespace virelo;
using virelo::ui::TagPage;

namespace {

// Searches the whole widget tree by object name, visible or not, and stops the test with qFatal
// when nothing matches, so no later step ever dereferences a null widget.
template <typename Widget>
Widget* Find(QWidget* page, const char* name) {
  auto* widget = page->findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) qFatal("no widget %s", name);
  return widget;
}

QLineEdit* Edit(QWidget* page, const char* name) { return Find<QLineEdit>(page, name); }

// Replaces the text through key events rather than setText, so the box's validator and length
// limit treat it as typing; selecting all and deleting first keeps the old text from being
// prepended.
void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void Click(QWidget* page, const char* name) { QTest::mouseClick(Find<QPushButton>(page, name), Qt::LeftButton); }

// One list row per genre text, without files: the pages read rows through the records.
struct GenreRows {
  // The rows hold pointers into the record vectors, which are sized once to one record and never
  // resized, so those pointers stay valid for the life of the object.
  Workspace ws;
  explicit GenreRows(const std::string& genre) {
    ws.id3v1Records.resize(1);
    ws.id3v2Records.resize(1);
    ws.id3v1Records[0].genre = genre;
    ws.id3v2Records[0].genre = genre;
    ws.id3v1Rows.push_back(&ws.id3v1Records[0]);
    ws.id3v2Rows.push_back(&ws.id3v2Records[0]);
  }
};

// A folder of the fixture loaded as the program loads it.
void LoadFolder(Workspace& ws, const std::string& folder) {
  Reporter quiet;
  // FolderLoader reads the folder from ws.currentFolder, so it has to be set before LoadFolder
  // runs.
  ws.currentFolder = folder;
  FolderLoader(ws, quiet).LoadFolder();
}

}  // namespace

class EditorPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void id3v1TrackBoxTakesOnlyATrackNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("track");
    // The editor starts with track 7, so a refused value is shown by the track staying 7, while
    // 255 and an empty box are taken, the empty box as track 0.
    QTest::newRow("too high") << "256" << false << 7;
    QTest::newRow("highest") << "255" << true << 255;
    QTest::newRow("empty is no track") << "" << true << 0;
  }
  void id3v1TrackBoxTakesOnlyATrackNumber() {
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(int, track);
    EditorValues editor;
    editor.id3v1Track = 7;
    const Settings settings;
    TagPage page(Tab::id3v1, editor, settings);
    QStringList messages;
    page.setMessageHandler([&](const QString& text) { messages << text; });
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // The title is retyped as well, so the test can tell whether takeValues took any field at all;
    // focus then moves to the title so that a refusal can be seen moving it back to the track box.
    Retype(Edit(&page, "edit1000"), "New title");
    Retype(Edit(&page, "edit1006"), typed);
    Edit(&page, "edit1000")->setFocus();

    QCOMPARE(page.takeValues(), taken);
    QCOMPARE(editor.id3v1Track, track);
    if (taken) {
      QCOMPARE(editor.id3v1[kFieldTitle].text, std::string("New title"));
      QVERIFY(messages.isEmpty());
    } else {
      QCOMPARE(editor.id3v1[kFieldTitle].text, std::string());  // nothing was taken
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0].contains("255"), qPrintable(messages[0]));
      QVERIFY(Edit(&page, "edit1006")->hasFocus());
      QCOMPARE(Edit(&page, "edit1006")->text(), typed);  // the refused text stays on screen
    }
  }

  void id3v1BoxesAreLimitedToWhatTheTagStores() {
    EditorValues editor;
    const Settings settings;
    TagPage page(Tab::id3v1, editor, settings);
    // On the ID3v1 page the year box keeps digits only and at most four of them: "19a99x7" loses
    // "a" and "x", and the final 7 does not fit after "1999".
    QTest::keyClicks(Edit(&page, "edit1003"), "19a99x7");
    QCOMPARE(Edit(&page, "edit1003")->text(), QString("1999"));
    QTest::keyClicks(Edit(&page, "edit1005"), QString(40, 'c'));
    QCOMPARE(Edit(&page, "edit1005")->text().size(), 28);

    TagPage v2(Tab::id3v2, editor, settings);
    // The ID3v2 year box also drops letters but has no four-digit limit, and its track box takes a
    // "number/total" text such as "3/12".
    QTest::keyClicks(Edit(&v2, "edit1003"), "19a99x7");
    QCOMPARE(Edit(&v2, "edit1003")->text(), QString("19997"));
    QTest::keyClicks(Edit(&v2, "edit1006"), "3/12");
    QVERIFY(v2.takeValues());
    QCOMPARE(editor.id3v2[kFieldTrack].text, std::string("3/12"));
  }

  void aFileWithoutTrackShowsZeroOnlyOnTheId3v1Page() {
    test::UiFixture fixture;
    test::Id3v1Fields v1;
    v1.title = "Old Song";
    // The file has an ID3v1 title but no track, and its ID3v2 frames give a different title and a
    // non-ASCII artist.
    fixture.addMp3("a.mp3", {{"TIT2", "Neues Lied"}, {"TPE1", "Björk"}}, &v1);
    Workspace ws;
    LoadFolder(ws, fixture.musicFolder());
    QCOMPARE(ws.id3v1Rows.size(), std::size_t{1});
    EditorValues editor;
    const Settings settings;
    TagPage id3v1(Tab::id3v1, editor, settings);
    TagPage id3v2(Tab::id3v2, editor, settings);

    id3v1.fillFromRow(ws, 0);
    id3v2.fillFromRow(ws, 0);
    QCOMPARE(Edit(&id3v1, "edit1000")->text(), QString("Old Song"));
    QCOMPARE(Edit(&id3v1, "edit1006")->text(), QString("0"));
    QCOMPARE(editor.id3v1Track, 0);
    QCOMPARE(Edit(&id3v2, "edit1000")->text(), QString("Neues Lied"));
    QCOMPARE(Edit(&id3v2, "edit1001")->text(), QString::fromUtf8("Björk"));
    QCOMPARE(Edit(&id3v2, "edit1006")->text(), QString());

    // With row -1 the texts are emptied, but the ID3v1 track box still shows "0" rather than an
    // empty text.
    id3v1.fillFromRow(ws, -1);  // no row: empty texts
    QCOMPARE(Edit(&id3v1, "edit1000")->text(), QString());
    QCOMPARE(Edit(&id3v1, "edit1006")->text(), QString("0"));
  }

  void genreBoxesSelectByPrefix_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("v1Shown");
    QTest::addColumn<int>("v1Number");
    QTest::addColumn<QString>("v2Shown");
    // An exact name gives its list number; a name differing only in case, or a prefix, shows the
    // full list name but leaves the number at -1; a name not in the list shows "Other" on the
    // ID3v1 page and stays as typed on the ID3v2 page.
    QTest::newRow("exact") << "Rock" << "Rock" << 17 << "Rock";
    QTest::newRow("other case") << "rock" << "Rock" << -1 << "Rock";
    QTest::newRow("prefix") << "Acid P" << "Acid Punk" << -1 << "Acid Punk";
    QTest::newRow("no such genre") << "Polka Punk" << "Other" << 12 << "Polka Punk";
    QTest::newRow("empty matches nothing") << "" << "Other" << 12 << "";
  }
  void genreBoxesSelectByPrefix() {
    QFETCH(QString, genre);
    QFETCH(QString, v1Shown);
    QFETCH(int, v1Number);
    QFETCH(QString, v2Shown);
    GenreRows rows(genre.toStdString());
    EditorValues editor;
    const Settings settings;
    TagPage id3v1(Tab::id3v1, editor, settings);
    TagPage id3v2(Tab::id3v2, editor, settings);
    // Set after the pages are built, so the expected numbers prove that fillFromRow overwrote the
    // 99.
    editor.id3v1Genre = 99;

    id3v1.fillFromRow(rows.ws, 0);
    id3v2.fillFromRow(rows.ws, 0);
    QCOMPARE(Find<QComboBox>(&id3v1, "combo1004")->currentText(), v1Shown);
    QCOMPARE(editor.id3v1Genre, v1Number);
    QCOMPARE(Find<QComboBox>(&id3v2, "combo1004")->currentText(), v2Shown);
    QVERIFY(id3v2.takeValues());
    QCOMPARE(QString::fromStdString(editor.id3v2[kFieldGenre].text), v2Shown);
  }

  void genreBoxesStartAtOtherInSortedOrder() {
    EditorValues editor;
    // Preset to 0, yet the box still starts at "Other" with number 12, so the constructor picks
    // the start entry by itself.
    editor.id3v1Genre = 0;
    const Settings settings;
    TagPage id3v1(Tab::id3v1, editor, settings);
    auto* box = Find<QComboBox>(&id3v1, "combo1004");
    QCOMPARE(box->currentText(), QString("Other"));
    QCOMPARE(editor.id3v1Genre, 12);
    QVERIFY(!box->isEditable());
    // The expected 148 names are sorted by text, which puts "A Cappella" at index 0.
    QCOMPARE(box->count(), 148);
    QCOMPARE(box->itemText(0), QString("A Cappella"));
    QCOMPARE(Find<QLabel>(&id3v1, "static1017")->buddy(), box);
    QCOMPARE(box->accessibleName(), QString("Genre"));
  }

  void checkBoxesStartFromSettingsAndFollowTheButtons() {
    EditorValues editor;
    Settings settings;
    // Seven switches, one per check box; the artist switch is off here, which is why the artist
    // box starts disabled.
    settings.id3v1TagBoxes = {true, false, true, false, true, false, true};
    TagPage page(Tab::id3v1, editor, settings);
    page.show();
    QCOMPARE(page.tagBoxes(), settings.id3v1TagBoxes);
    QVERIFY(!Edit(&page, "edit1001")->isEnabled());
    QTest::mouseClick(Find<QCheckBox>(&page, "check1025"), Qt::LeftButton);
    QVERIFY(editor.id3v1[kFieldArtist].writes());
    QVERIFY(Edit(&page, "edit1001")->isEnabled());

    // Two clicks leave the switches as they were after the artist tick, {t,t,t,f,t,f,t}: the first
    // click inverts them and the second inverts them back.
    Click(&page, "button1081");
    Click(&page, "button1081");
    QCOMPARE(page.tagBoxes(), (FieldSwitches{true, true, true, false, true, false, true}));

    // A format supplies the track: All and Invert leave its box alone.
    DisableTagField(editor, Tab::id3v1, "<Track>");
    // DisableTagField only changes the editor values, so the widgets show the disabled track field
    // only after showFieldStates.
    page.showFieldStates();
    auto* track = Find<QCheckBox>(&page, "check1030");
    QVERIFY(!track->isEnabled() && !track->isChecked() && !Edit(&page, "edit1006")->isEnabled());
    // All ticks every box except the disabled track, which stays unticked.
    Click(&page, "button1082");
    QCOMPARE(page.tagBoxes(), (FieldSwitches{true, true, true, true, true, true, false}));
    QVERIFY(!editor.id3v1[kFieldTrack].writes() && !Edit(&page, "edit1006")->isEnabled());
    // Inverting {t,t,t,t,t,t,f} gives all false only because the disabled track box is left alone;
    // inverted, it would have become true.
    Click(&page, "button1081");
    QCOMPARE(page.tagBoxes(), (FieldSwitches{false, false, false, false, false, false, false}));
    QVERIFY(!editor.id3v1[kFieldTitle].checked && !Edit(&page, "edit1000")->isEnabled());
    QVERIFY(!track->isEnabled());
  }

  void modificationCheckSeesOnlyTheUsersEdits() {
    test::UiFixture fixture;
    fixture.addMp3("a.mp3", {{"TIT2", "First"}, {"TCON", "Rock"}});
    fixture.addMp3("b.mp3", {{"TIT2", "Second"}});
    Workspace ws;
    LoadFolder(ws, fixture.musicFolder());
    EditorValues editor;
    const Settings settings;
    TagPage page(Tab::id3v2, editor, settings);
    QLineEdit* title = Edit(&page, "edit1000");

    page.fillFromRow(ws, 0);
    QTest::keyClicks(title, "x");
    // The first check after the page is built is skipped, so the typed "x" is not yet reported.
    QVERIFY(!page.checkModified());  // ignored once after creation
    QTest::keyClicks(title, "y");
    QVERIFY(page.checkModified());
    QVERIFY(page.modified());
    // A check that reports an edit also clears the marks, so an immediate second check finds
    // nothing.
    QVERIFY(!page.checkModified());  // the check reset the marks

    // A typed genre that is not picked from the list is no edit of its own.
    QTest::keyClicks(Find<QComboBox>(&page, "combo1004")->lineEdit(), "Shoegaze");
    // Typing in the editable box appends to the shown "Rock", and the text reaches the editor
    // values at once, even though the check ignores it.
    QCOMPARE(editor.id3v2[kFieldGenre].text, std::string("RockShoegaze"));
    QVERIFY(!page.checkModified());

    // Showing another file's text clears the mark of a typed box.
    QTest::keyClicks(title, "z");
    page.fillFromRow(ws, 1);
    QCOMPARE(title->text(), QString("Second"));
    QVERIFY(!page.checkModified());

    QTest::keyClicks(Find<QPlainTextEdit>(&page, "edit1005"), "note");
    // setIgnoreOnce re-arms the one-time skip, so the typed "note" is not reported but the next
    // key afterwards is.
    page.setIgnoreOnce();
    QVERIFY(!page.checkModified());
    QTest::keyClicks(Find<QPlainTextEdit>(&page, "edit1005"), "s");
    QVERIFY(page.checkModified());
  }

  void pickingAnId3v1GenreSetsItsNumberAndCountsAsEdit() {
    EditorValues editor;
    const Settings settings;
    TagPage page(Tab::id3v1, editor, settings);
    // Used up here so that the one-time skip does not hide the genre pick checked below.
    page.checkModified();
    auto* box = Find<QComboBox>(&page, "combo1004");
    box->setFocus();
    // The list is sorted by name, so Down from "Other" lands on "Polka", whose list number the
    // test expects to be 75.
    QTest::keyClick(box, Qt::Key_Down);  // the next name after "Other"
    QCOMPARE(box->currentText(), QString("Polka"));
    QCOMPARE(editor.id3v1Genre, 75);
    QVERIFY(page.checkModified());
  }

  void emptyClearsTheFieldsAndMarksThemModified_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("track");
    QTest::newRow("ID3v1.1") << int(Tab::id3v1) << "0";
    QTest::newRow("ID3v2.x") << int(Tab::id3v2) << "";
  }
  void emptyClearsTheFieldsAndMarksThemModified() {
    QFETCH(int, tab);
    QFETCH(QString, track);
    GenreRows rows("Rock");
    rows.ws.id3v1Records[0].title = rows.ws.id3v2Records[0].title = "Title";
    rows.ws.id3v1Records[0].year = rows.ws.id3v2Records[0].year = "1999";
    rows.ws.id3v1Records[0].track = rows.ws.id3v2Records[0].track = "5";
    EditorValues editor;
    const Settings settings;
    TagPage page(static_cast<Tab>(tab), editor, settings);
    page.fillFromRow(rows.ws, 0);
    // Uses up the one-time skip and clears any marks left by filling, so the final check sees only
    // the Empty button.
    page.checkModified();

    Click(&page, "button1061");
    QCOMPARE(Edit(&page, "edit1000")->text(), QString());
    QCOMPARE(Edit(&page, "edit1003")->text(), QString());
    // After Empty the ID3v1 track box shows "0" and the ID3v2 one an empty text; both genre boxes
    // fall back to "Other", number 12.
    QCOMPARE(Edit(&page, "edit1006")->text(), track);
    QCOMPARE(Find<QComboBox>(&page, "combo1004")->currentText(), QString("Other"));
    QCOMPARE(editor.id3v1Genre, 12);
    QVERIFY(page.takeValues());
    const EditorPage& values = static_cast<Tab>(tab) == Tab::id3v1 ? editor.id3v1 : editor.id3v2;
    QCOMPARE(values[kFieldTitle].text, std::string());
    QCOMPARE(values[kFieldGenre].text, std::string("Other"));
    QVERIFY(page.checkModified());
  }

  void caseCorrectsTheTextsAsTheTagCorrectionDoes() {
    Settings settings;
    EditorValues editor;
    TagPage page(Tab::id3v1, editor, settings);
    Retype(Edit(&page, "edit1000"), "hello world");
    Retype(Edit(&page, "edit1003"), "1999");
    Retype(Edit(&page, "edit1006"), "7");
    page.checkModified();

    Click(&page, "button1070");
    // The expected text comes from the same CorrectCase call with settings derived from the page's
    // settings; the following check makes sure the correction changes the text, so the test cannot
    // pass by leaving it unchanged.
    const std::string expected = CorrectCase("hello world", CaseSettingsOf(settings));
    QVERIFY(expected != "hello world");
    QCOMPARE(Edit(&page, "edit1000")->text().toStdString(), expected);
    QCOMPARE(editor.id3v1[kFieldTitle].text, expected);
    // Year and track hold digits only and stay as typed.
    QCOMPARE(Edit(&page, "edit1003")->text(), QString("1999"));
    QCOMPARE(Edit(&page, "edit1006")->text(), QString("7"));
    QVERIFY(page.checkModified());
  }

  void enterAsksForWriteTagsExceptInTheLyrics() {
    EditorValues editor;
    const Settings settings;
    TagPage page(Tab::id3v2, editor, settings);
    QSignalSpy writes(&page, &TagPage::writeTagsRequested);
    QTest::keyClick(Edit(&page, "edit1000"), Qt::Key_Return);
    QTest::keyClick(Find<QComboBox>(&page, "combo1004"), Qt::Key_Enter);
    auto* comment = Find<QPlainTextEdit>(&page, "edit1005");
    QTest::keyClicks(comment, "a");
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClick(Edit(&page, "edit1000"), Qt::Key_Escape);
    // Return in the title, Enter in the genre box and Return in the comment box each ask to write
    // tags, while Escape does not, which gives 3; the comment keeps "a" with no new line.
    QCOMPARE(writes.count(), 3);
    QCOMPARE(comment->toPlainText(), QString("a"));

    virelo::ui::LyricsPage lyrics(editor);
    auto* text = Find<QPlainTextEdit>(&lyrics, "edit1074");
    QCOMPARE(text->accessibleName(), QString("Lyrics text"));
    QTest::keyClicks(text, "one");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "two");
    // takeValues copies the typed text into editor.lyrics, and the expected value joins the lines
    // with "\n".
    lyrics.takeValues();
    // Enter starts a new line; the core gives it the line end lyrics frames hold.
    QCOMPARE(editor.lyrics, std::string("one\ntwo"));
  }

  void lyricsPageTellsTypingFromShowing() {
    EditorValues editor;
    virelo::ui::LyricsPage page(editor);
    auto* text = Find<QPlainTextEdit>(&page, "edit1074");
    // The shown "\r\n" line end becomes "\n" in the box, and showing text is not reported as an
    // edit.
    page.showLyrics("line 1\r\nline 2");
    QCOMPARE(text->toPlainText(), QString("line 1\nline 2"));
    QVERIFY(!page.checkEdited());
    QTest::keyClicks(text, "!");
    QVERIFY(page.checkEdited());
    // checkEdited clears its mark after reporting, so a second call without typing returns false.
    QVERIFY(!page.checkEdited());
  }

  void mpegPanelShowsTheRowsTexts() {
    virelo::ui::MpegInfoPanel panel;
    auto value = [&](const char* name) { return Find<QLabel>(&panel, name)->text(); };
    // With no row shown, the MPEG label still has its fixed caption text while value labels such
    // as static1048 are empty.
    QCOMPARE(value("static1038"), QString("MPEG     Layer  "));
    QCOMPARE(value("static1048"), QString());
    QCOMPARE(value("static1036"), QString("Size:"));
    QCOMPARE(Find<QLabel>(&panel, "static1038")->accessibleName(), QString("MPEG version"));

    test::UiFixture fixture;
    fixture.addMp3("a.mp3");
    Workspace ws;
    LoadFolder(ws, fixture.musicFolder());
    // The header texts come from the folder load, so each label can be compared with the loaded
    // string rather than with a fixed value.
    const MpegHeaderTexts& mpg = *ws.id3v2Rows[0]->mpegHeader;
    QVERIFY(!mpg.mpegVersion.empty());
    panel.showRow(ws, ListKind::v2, 0);
    const std::pair<const char*, const std::string*> shown[] = {
        {"static1048", &mpg.fileSize}, {"static1054", &mpg.length},   {"static1038", &mpg.mpegVersion},
        {"static1050", &mpg.bitrate},  {"static1055", &mpg.frequency}, {"static1058", &mpg.mode},
        {"static1053", &mpg.crc},      {"static1056", &mpg.copyright}, {"static1057", &mpg.original},
        {"static1059", &mpg.emphasis}};
    for (const auto& [name, text] : shown) QCOMPARE(value(name).toStdString(), *text);
    // Row -1 empties the labels, including the MPEG one that had a caption before any row was
    // shown.
    panel.showRow(ws, ListKind::v1, -1);
    QCOMPARE(value("static1038"), QString());
  }
};

QTEST_MAIN(EditorPagesTest)
#include "editor_pages_test.moc"
