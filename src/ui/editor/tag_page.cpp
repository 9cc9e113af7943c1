// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/tag_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "codecs/genres.h"
#include "model/field_columns.h"
#include "model/genre_box.h"
#include "operations/differing_fields.h"
#include "operations/editor_page_fill.h"
#include "operations/field_ticks.h"
#include "operations/id3v1_page.h"
#include "operations/operation_settings.h"
#include "textcase/correct_case.h"
#include "textcase/correct_tag_case.h"
#include "ui/editor/cover_panel.h"

namespace virelo::ui {

namespace {

// The boxes whose modification marks count: every field but Genre.
constexpr TagField kMarkedFields[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldYear, kFieldComment, kFieldTrack};
// The fields "Case" corrects and "Empty" marks.
constexpr TagField kTextFields[] = {kFieldTitle, kFieldArtist, kFieldAlbum, kFieldComment};

// How each field appears: its label, the ids of its label, box and check box.
struct FieldLook {
  TagField field;
  const char* label;
  int labelId;
  int boxId;
  int checkId;
};
// In the order the page shows them, top to bottom.
constexpr FieldLook kFieldLooks[] = {
    {kFieldTitle, "Title", 1018, 1000, 1024},  {kFieldArtist, "Artist", 1019, 1001, 1025},
    {kFieldAlbum, "Album", 1021, 1002, 1026},  {kFieldYear, "Year", 1022, 1003, 1027},
    {kFieldGenre, "Genre", 1017, 1004, 1028},  {kFieldComment, "Comment", 1023, 1005, 1029},
    {kFieldTrack, "Track", 1034, 1006, 1030},
};

const FieldLook& LookOf(TagField field) {
  for (const FieldLook& look : kFieldLooks) {
    if (look.field == field) return look;
  }
  return kFieldLooks[0];
}

// The grid's columns: label, box (widens), the Year check box, genre label, genre box,
// the check boxes, the buttons.
enum Column { kLabelColumn, kBoxColumn, kYearCheckColumn, kGenreLabelColumn, kGenreBoxColumn, kCheckColumn, kButtonColumn };
enum Row { kTitleRow, kArtistRow, kAlbumRow, kYearRow, kCommentRow, kTrackRow, kRowCount };

QString ToQ(const std::string& text) { return QString::fromStdString(text); }

// A multi-line text as the box shows it: lines end in LF.
QString ShownLines(const std::string& text) { return ToQ(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The longest value a short box shows: four digits of an ID3v1.1 year and three of its
// track; an ID3v2 year may be a date and its track may count the tracks of the set.
QString WidestValue(Tab tab, TagField field) {
  const bool v1 = tab == Tab::id3v1;
  if (field == kFieldYear) return v1 ? QStringLiteral("0000") : QStringLiteral("0000-00-00");
  return v1 ? QStringLiteral("000") : QStringLiteral("000/000");
}

// The width a line edit needs to show `text` whole: QLineEdit's own width hint holds 17
// "x" besides its margins and frame; the same margins and frame around `text`, and a
// pixel for the cursor behind it.
int WidthToShow(const QLineEdit* edit, const QString& text) {
  const QFontMetrics metrics = edit->fontMetrics();
  return edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + metrics.horizontalAdvance(text) + 1;
}

}  // namespace

TagPage::TagPage(Tab tab, EditorValues& editor, const Settings& settings, QWidget* parent)
    : QWidget(parent), tab_(tab), editor_(editor), settings_(settings), genreNames_(SortedGenreNames()) {
  setObjectName(tab == Tab::id3v1 ? QStringLiteral("id3v1Page") : QStringLiteral("id3v2Page"));
  showMessage_ = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Virelo"), text); };
  auto* grid = new QGridLayout(this);
  // The extra width goes to the text fields (through the genre box beside the Year box,
  // which keeps the width of a year).
  grid->setColumnStretch(kGenreBoxColumn, 1);
  buildFields(grid);
  buildButtons(grid);
  if (tab_ == Tab::id3v2) {
    // The cover stands under the fields and buttons, across the page.
    coverPanel_ = new CoverPanel(this);
    grid->addWidget(coverPanel_, kRowCount, kLabelColumn, 1, kButtonColumn + 1);
  }

  // The genre box shows "Other" whatever the list selected first.
  const int other = FindGenreByPrefix(genreNames_, GenreName(kOtherGenre));
  showGenreItem(other);
  page()[kFieldGenre].text = GenreName(kOtherGenre);
  if (tab_ == Tab::id3v1) editor_.id3v1Genre = kOtherGenre;

  const FieldSwitches& boxes = tab_ == Tab::id3v1 ? settings_.id3v1TagBoxes : settings_.id3v2TagBoxes;
  for (TagField field : kAllTagFields) page()[field].checked = boxes[field];
  showFieldStates();
  if (tab_ == Tab::id3v1) page()[kFieldTrack].text = std::to_string(editor_.id3v1Track);
  showTexts();
  for (TagField field : kMarkedFields) setMark(field, false);
}

EditorPage& TagPage::page() { return tab_ == Tab::id3v1 ? editor_.id3v1 : editor_.id3v2; }
const EditorPage& TagPage::page() const { return tab_ == Tab::id3v1 ? editor_.id3v1 : editor_.id3v2; }

QLabel* TagPage::addLabel(QGridLayout* grid, int row, int column, int id, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QStringLiteral("static%1").arg(id));
  label->setBuddy(buddy);
  buddy->setAccessibleName(text);
  grid->addWidget(label, row, column);
  return label;
}

QCheckBox* TagPage::addCheckBox(QGridLayout* grid, int row, int column, TagField field, const QString& name) {
  auto* box = new QCheckBox(this);
  box->setObjectName(QStringLiteral("check%1").arg(LookOf(field).checkId));
  box->setAccessibleName(QStringLiteral("Write %1").arg(name));
  // The box's state, however it changed (a click, Space, an assistive tool's Toggle),
  // decides; the page's own setChecked only repeats the value it already holds.
  connect(box, &QCheckBox::toggled, this, [this, field](bool checked) { onCheckBoxToggled(field, checked); });
  box->installEventFilter(this);
  grid->addWidget(box, row, column);
  checkBoxes_[field] = box;
  return box;
}

void TagPage::buildFields(QGridLayout* grid) {
  const bool v1 = tab_ == Tab::id3v1;
  const QRegularExpression digits(QStringLiteral("[0-9]*"));
  for (const FieldLook& look : kFieldLooks) {
    const QString name = QString::fromLatin1(look.label);
    if (look.field == kFieldGenre) {
      genreBox_ = new QComboBox(this);
      genreBox_->setObjectName(QStringLiteral("combo%1").arg(look.boxId));
      for (const std::string& genre : genreNames_) genreBox_->addItem(ToQ(genre));
      if (!v1) {
        genreBox_->setEditable(true);
        genreBox_->setInsertPolicy(QComboBox::NoInsert);
        genreBox_->setCompleter(nullptr);
        genreBox_->lineEdit()->installEventFilter(this);
        connect(genreBox_->lineEdit(), &QLineEdit::textEdited, this, [this] {
          genreTyped_ = true;  // one value for every selected file, though no edit of its own
          takeValues();
        });
      }
      connect(genreBox_, &QComboBox::activated, this, &TagPage::onGenrePicked);
      genreBox_->installEventFilter(this);
      grid->addWidget(genreBox_, kYearRow, kGenreBoxColumn);
      addLabel(grid, kYearRow, kGenreLabelColumn, look.labelId, name, genreBox_);
      if (!v1) genreBox_->lineEdit()->setAccessibleName(name);  // where it is typed
      addCheckBox(grid, kYearRow, kCheckColumn, look.field, name);
      continue;
    }
    const int row = look.field == kFieldTitle    ? kTitleRow
                    : look.field == kFieldArtist ? kArtistRow
                    : look.field == kFieldAlbum  ? kAlbumRow
                    : look.field == kFieldYear   ? kYearRow
                    : look.field == kFieldComment ? kCommentRow
                                                 : kTrackRow;
    const bool shortBox = look.field == kFieldYear || look.field == kFieldTrack;
    const int span = look.field == kFieldYear ? 1 : kCheckColumn - kBoxColumn;
    QWidget* box = nullptr;
    if (!v1 && look.field == kFieldComment) {
      commentEdit_ = new QPlainTextEdit(this);
      commentEdit_->setTabChangesFocus(true);
      box = commentEdit_;
    } else {
      auto* edit = new QLineEdit(this);
      if (look.field == kFieldYear || (v1 && look.field == kFieldTrack)) {
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
      }
      const std::size_t width = Id3v1PageWidth(look.field);
      // One ISO-8859-1 character is one byte of the tag; the core checks the bytes.
      if (v1 && width > 0) edit->setMaxLength(static_cast<int>(width));
      lineEdits_[look.field] = edit;
      box = edit;
    }
    box->setObjectName(QStringLiteral("edit%1").arg(look.boxId));
    box->installEventFilter(this);
    addLabel(grid, row, kLabelColumn, look.labelId, name, box);
    if (shortBox) {
      auto* edit = static_cast<QLineEdit*>(box);
      edit->setFixedWidth(WidthToShow(edit, WidestValue(tab_, look.field)));
      grid->addWidget(box, row, kBoxColumn, 1, span, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
      grid->addWidget(box, row, kBoxColumn, 1, span);
    }
    addCheckBox(grid, row, look.field == kFieldYear ? kYearCheckColumn : kCheckColumn, look.field, name);
  }
  // The multi-line comment takes the page's spare height; otherwise the rows stay together.
  grid->setRowStretch(v1 ? kRowCount : kCommentRow, 1);
  if (commentEdit_ != nullptr) {
    // Its label and check box stay beside its first line.
    grid->itemAtPosition(kCommentRow, kLabelColumn)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->itemAtPosition(kCommentRow, kCheckColumn)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

void TagPage::buildButtons(QGridLayout* grid) {
  struct ButtonLook {
    int id;
    const char* text;
    void (TagPage::*slot)();
  };
  const ButtonLook looks[] = {{1070, "Case", &TagPage::correctCase},
                              {1061, "Empty", &TagPage::empty},
                              {1082, "All", &TagPage::selectAll},
                              {1083, "None", &TagPage::selectNone},
                              {1081, "Invert", &TagPage::invert}};
  auto* column = new QVBoxLayout;
  for (const ButtonLook& look : looks) {
    auto* button = new QPushButton(QString::fromLatin1(look.text), this);
    button->setObjectName(QStringLiteral("button%1").arg(look.id));
    // Enter on a focused button presses it, as in a dialog.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, look.slot);
    column->addWidget(button);
  }
  column->addStretch(1);
  grid->addLayout(column, 0, kButtonColumn, kRowCount, 1);
}

void TagPage::onCheckBoxToggled(TagField field, bool checked) {
  page()[field].checked = checked;
  showFieldState(field);
}

void TagPage::onGenrePicked(int index) {
  if (index < 0) return;
  const std::string name = genreBox_->itemText(index).toStdString();
  TakeFieldText(page()[kFieldGenre], name, true);
  if (tab_ == Tab::id3v1) editor_.id3v1Genre = GenreFromName(name);
  genreChanged_ = true;
  showDifference(kFieldGenre);
}

void TagPage::showFieldState(TagField field) {
  const EditorField& value = page()[field];
  checkBoxes_[field]->setEnabled(value.enabled);
  checkBoxes_[field]->setChecked(value.checked);
  // A box whose value differs among the files stays open for typing one value.
  boxOf(field)->setEnabled(value.enabled && value.checked);
}

QWidget* TagPage::boxOf(TagField field) const {
  if (field == kFieldGenre) return genreBox_;
  if (lineEdits_[field] != nullptr) return lineEdits_[field];
  return commentEdit_;
}

void TagPage::showDifference(TagField field) {
  const bool differs = page()[field].differs;
  const QString hint = differs ? QString::fromLatin1(kDifferentValuesHint) : QString();
  if (QLineEdit* edit = lineEdits_[field]) {
    edit->setPlaceholderText(hint);
  } else if (field == kFieldComment) {
    commentEdit_->setPlaceholderText(hint);
  } else if (field == kFieldGenre) {
    genreBox_->setPlaceholderText(hint);
    if (genreBox_->isEditable()) genreBox_->lineEdit()->setPlaceholderText(hint);
    if (differs) {
      genreBox_->setCurrentIndex(-1);
      if (genreBox_->isEditable()) genreBox_->setEditText(QString());
    }
  }
  // The description the box had before (its id, for scripts) comes back afterwards.
  QWidget* box = boxOf(field);
  const QString differsText = QStringLiteral("The selected files have different values; type one to write it to all");
  if (differs && box->accessibleDescription() != differsText) {
    box->setProperty("plainDescription", box->accessibleDescription());
    box->setAccessibleDescription(differsText);
  } else if (!differs && box->accessibleDescription() == differsText) {
    box->setAccessibleDescription(box->property("plainDescription").toString());
  }
}

bool TagPage::typedInto(TagField field) const {
  if (field == kFieldGenre) return genreChanged_ || genreTyped_;
  if (const QLineEdit* edit = lineEdits_[field]) return edit->isModified();
  return commentEdit_->document()->isModified();
}

void TagPage::showFieldStates() {
  for (TagField field : kAllTagFields) showFieldState(field);
}

void TagPage::showText(TagField field) {
  const std::string& text = page()[field].text;
  if (QLineEdit* edit = lineEdits_[field]) {
    if (edit->text() != ToQ(text)) edit->setText(ToQ(text));  // setText clears the mark
  } else if (field == kFieldComment && commentEdit_->toPlainText() != ShownLines(text)) {
    commentEdit_->setPlainText(ShownLines(text));
    setMark(field, false);
  }
}

void TagPage::showTexts() {
  for (TagField field : kMarkedFields) showText(field);
}

void TagPage::showGenreText() {
  const std::string& text = page()[kFieldGenre].text;
  const int index = FindGenreByPrefix(genreNames_, text);
  if (index >= 0) {
    showGenreItem(index);
  } else {
    genreBox_->setCurrentIndex(-1);
    genreBox_->setEditText(ToQ(text));
  }
}

void TagPage::showGenreItem(int index) { genreBox_->setCurrentIndex(index); }

QString TagPage::boxText(TagField field) const {
  if (field == kFieldGenre) return genreBox_->currentText();
  if (const QLineEdit* edit = lineEdits_[field]) return edit->text();
  return commentEdit_->toPlainText();
}

void TagPage::setMark(TagField field, bool marked) {
  if (QLineEdit* edit = lineEdits_[field]) {
    edit->setModified(marked);
  } else if (field == kFieldComment) {
    commentEdit_->document()->setModified(marked);
  }
}

bool TagPage::anyMark() const {
  for (TagField field : kMarkedFields) {
    if (const QLineEdit* edit = lineEdits_[field]) {
      if (edit->isModified()) return true;
    } else if (commentEdit_->document()->isModified()) {
      return true;
    }
  }
  return false;
}

void TagPage::fillFromRow(const Workspace& workspace, int row) { fillFromSelection(workspace, row, {}); }

void TagPage::fillFromSelection(const Workspace& workspace, int row, const std::vector<int>& selectedRows) {
  FillEditorPageFromSelection(editor_, tab_, workspace, row, selectedRows);
  showGenreText();
  showTexts();
  for (TagField field : kAllTagFields) showDifference(field);
  modified_ = false;
  genreChanged_ = false;
  genreTyped_ = false;
  keptModified_ = false;
}

bool TagPage::takeValues() {
  if (tab_ == Tab::id3v1) return takeId3v1Values();
  takeId3v2Values();
  return true;
}

bool TagPage::takeId3v1Values() {
  // The core says what the tag can store; a refused value leaves every value as it was.
  EditorValues trial = editor_;
  for (TagField field : kMarkedFields) {
    if (page()[field].differs && !typedInto(field)) continue;  // shown empty, never written
    const Id3v1PageFault fault = SetId3v1PageField(trial, field, boxText(field).toStdString());
    if (fault == Id3v1PageFault::tooLong) {
      refuse(field, QStringLiteral("Please enter no more than %1 characters.").arg(Id3v1PageWidth(field)));
      return false;
    }
    if (fault != Id3v1PageFault::none) {
      refuse(field, QStringLiteral("Please enter an integer between 0 and %1.").arg(kId3v1MaxTrack));
      return false;
    }
  }
  for (TagField field : kMarkedFields) TakeFieldText(editor_.id3v1[field], trial.id3v1[field].text, typedInto(field));
  if (!editor_.id3v1[kFieldTrack].differs) editor_.id3v1Track = trial.id3v1Track;
  TakeFieldText(editor_.id3v1[kFieldGenre], boxText(kFieldGenre).toStdString(), typedInto(kFieldGenre));
  for (TagField field : kAllTagFields) showDifference(field);
  return true;
}

void TagPage::takeId3v2Values() {
  for (TagField field : kAllTagFields) {
    if (field == kFieldComment) continue;
    TakeFieldText(editor_.id3v2[field], boxText(field).toStdString(), typedInto(field));
  }
  // A comment shown unchanged keeps the line ends it came with.
  const QString comment = commentEdit_->toPlainText();
  if (comment != ShownLines(editor_.id3v2[kFieldComment].text))
    TakeFieldText(editor_.id3v2[kFieldComment], comment.toStdString(), typedInto(kFieldComment));
  for (TagField field : kAllTagFields) showDifference(field);
}

void TagPage::refuse(TagField field, const QString& message) {
  showMessage_(message);
  QLineEdit* edit = lineEdits_[field];
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

bool TagPage::checkModified() {
  const bool answer = !ignoreOnce_ && (anyMark() || genreChanged_ || keptModified_);
  keptModified_ = false;
  modified_ = answer;
  for (TagField field : kMarkedFields) setMark(field, false);
  genreChanged_ = false;
  ignoreOnce_ = false;
  return answer;
}

void TagPage::setIgnoreOnce() { ignoreOnce_ = true; }

FieldSwitches TagPage::tagBoxes() const {
  FieldSwitches boxes{};
  for (TagField field : kAllTagFields) boxes[field] = checkBoxes_[field]->isChecked();
  return boxes;
}

void TagPage::correctCase() {
  if (!takeValues()) return;
  // The same correction "Correct Case of Tags" makes, within what an ID3v1.1 tag stores.
  const CaseCorrector corrector(CaseSettingsOf(settings_), tab_ == Tab::id3v1 ? ID3v1CaseLimit() : kAnyCharacter);
  for (TagField field : kTextFields) {
    if (page()[field].differs) continue;  // no one text to correct: each file keeps its own
    page()[field].text = corrector.CorrectCase(page()[field].text);
    showText(field);
    setMark(field, true);
  }
}

void TagPage::empty() {
  EmptyEditorPage(editor_, tab_);
  showGenreText();
  showTexts();
  for (TagField field : kTextFields) setMark(field, true);
}

void TagPage::selectAll() {
  TickAllFields(editor_, tab_);
  showFieldStates();
}

void TagPage::selectNone() {
  UntickAllFields(editor_, tab_);
  showFieldStates();
}

void TagPage::invert() {
  InvertFieldTicks(editor_, tab_);
  showFieldStates();
}

void TagPage::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event)) {
    emit writeTagsRequested();
    return;
  }
  if (event->key() == Qt::Key_Escape) return;  // a page is not a dialog to close
  QWidget::keyPressEvent(event);
}

bool TagPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsEnter(key)) {
    // Ctrl+Enter starts a new line in the multi-line comment; Enter alone writes the tags.
    if (watched == commentEdit_ && (key->modifiers() & Qt::ControlModifier)) {
      commentEdit_->insertPlainText(QStringLiteral("\n"));
    } else {
      emit writeTagsRequested();
    }
    return true;
  }
  return key->key() == Qt::Key_Escape;
}

}  // namespace virelo::ui
