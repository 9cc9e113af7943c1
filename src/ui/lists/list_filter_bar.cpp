// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/list_filter_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace virelo::ui {

namespace {

// A malformed filter's box gets a red frame.
const QString kMarkedBox = QStringLiteral("QLineEdit { border: 2px solid #c00000; }");

}  // namespace

ListFilterBar::ListFilterBar(QWidget* parent) : QWidget(parent) {
  auto* caption = new QLabel(QStringLiteral("Filter:"), this);
  caption->setObjectName(QStringLiteral("static1302"));
  box_ = new QLineEdit(this);
  box_->setObjectName(QStringLiteral("edit1300"));
  box_->setAccessibleName(QStringLiteral("Filter the list"));
  box_->setPlaceholderText(QStringLiteral("Type words to show only the files that match, such as artist:abc"));
  box_->setToolTip(QStringLiteral(
      "Words must all occur in some column. column:word looks in one column (title:\"two words\"), "
      "-word leaves out the files that have it, missing:title finds empty fields, and status:error "
      "finds the files whose last operation failed. Escape clears the filter."));
  caption->setBuddy(box_);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("static1301"));
  message_->setAccessibleName(QStringLiteral("Filter message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  // Hidden until showError gets a non-empty text.
  message_->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 2);
  layout->addWidget(caption);
  // Box and message both stretch, so a shown message takes half the width left beside the caption.
  layout->addWidget(box_, 1);
  layout->addWidget(message_, 1);
  // textChanged fires on clear() too, so clear() also emits filterChanged.
  connect(box_, &QLineEdit::textChanged, this, &ListFilterBar::filterChanged);
  // The filter notices the box taking focus without a subclass of QLineEdit.
  box_->installEventFilter(this);
}

bool ListFilterBar::eventFilter(QObject* watched, QEvent* event) {
  // Passing the event on lets the box take the focus as usual; boxFocused goes out before it does.
  if (watched == box_ && event->type() == QEvent::FocusIn) emit boxFocused();
  return QWidget::eventFilter(watched, event);
}

QString ListFilterBar::text() const { return box_->text(); }

void ListFilterBar::focusBox() {
  box_->setFocus(Qt::ShortcutFocusReason);
  box_->selectAll();
}

void ListFilterBar::clear() { box_->clear(); }

void ListFilterBar::showError(const QString& error) {
  // Nothing is redone when the text and visibility already match, so the style sheet is not set on
  // each key press; e.g. no error and a hidden message make both sides true and it returns.
  if (error == message_->text() && error.isEmpty() == message_->isHidden()) return;
  message_->setText(error);
  message_->setVisible(!error.isEmpty());
  // An empty style sheet gives the box back its default frame.
  box_->setStyleSheet(error.isEmpty() ? QString() : kMarkedBox);
}

}  // namespace virelo::ui
