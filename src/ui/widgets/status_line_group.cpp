// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/status_line_group.h"

#include <algorithm>

#include <QEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace virelo::ui {

StatusLineGroup::StatusLineGroup(const QString& text, QWidget* parent) : QGroupBox(parent) { setStatusText(text); }

void StatusLineGroup::setStatusText(const QString& text) {
  text_ = text;
  setToolTip(text);
  setAccessibleName(text);
  showCaption();
}

QSize StatusLineGroup::minimumSizeHint() const { return QWidget::minimumSizeHint(); }

void StatusLineGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  showCaption();
}

void StatusLineGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) showCaption();
}

void StatusLineGroup::showCaption() {
  // The room of the caption: the group's width less what the style draws around a caption
  // (the same as QGroupBox counts for its own minimum width).
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  option.text.clear();
  const int frame = style()->sizeFromContents(QStyle::CT_GroupBox, &option, QSize(0, 0), this).width();
  const int room = width() - frame - fontMetrics().horizontalAdvance(QLatin1Char(' '));
  const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, std::max(room, 0));
  if (title() != shown) setTitle(shown);
}

}  // namespace virelo::ui
