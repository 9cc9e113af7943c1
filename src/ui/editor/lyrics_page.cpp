// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/lyrics_page.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace virelo::ui {

LyricsPage::LyricsPage(EditorValues& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("lyricsPage"));
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("edit1074"));
  // Not "Lyrics": that is the name of the tab that shows the page.
  edit_->setAccessibleName(QStringLiteral("Lyrics text"));
  edit_->setTabChangesFocus(true);
  connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
    if (!showing_) edited_ = true;
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
}

void LyricsPage::showLyrics(const std::string& text) {
  showing_ = true;
  edit_->setPlainText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  showing_ = false;
  edited_ = false;
}

void LyricsPage::takeValues() {
  // As typed: the core writes the line ends lyrics frames hold.
  editor_.lyrics = edit_->toPlainText().toStdString();
}

bool LyricsPage::checkEdited() {
  const bool edited = edited_;
  edited_ = false;
  return edited;
}

void LyricsPage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // a page is not a dialog to close
  QWidget::keyPressEvent(event);
}

}  // namespace virelo::ui
