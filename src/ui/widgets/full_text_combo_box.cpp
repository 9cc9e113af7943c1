// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/full_text_combo_box.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyle>

namespace virelo::ui {

FullTextComboBox::FullTextComboBox(QWidget* parent) : QComboBox(parent) {
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void FullTextComboBox::setItems(const QStringList& texts, int current) {
  {
    const QSignalBlocker quiet(this);
    clear();
    addItems(texts);
    setCurrentIndex(current);
  }
  setToolTip(currentText());
}

void FullTextComboBox::fitText(const QString& text) {
  // The box counts its minimum in widths of "x"; one more covers the rounding.
  const int xWidth = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('x')));
  setMinimumContentsLength(fontMetrics().horizontalAdvance(text) / xWidth + 1);
}

int FullTextComboBox::popupWidthNeeded() const {
  int widest = 0;
  for (int i = 0; i < count(); ++i) widest = std::max(widest, view()->sizeHintForIndex(model()->index(i, modelColumn())).width());
  const QAbstractItemView* list = view();
  // The frame on both sides and a vertical scroll bar when the list scrolls.
  int extra = 2 * list->frameWidth();
  if (count() > maxVisibleItems()) extra += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  return widest + extra;
}

void FullTextComboBox::showPopup() {
  view()->setMinimumWidth(popupWidthNeeded());
  QComboBox::showPopup();
}

}  // namespace virelo::ui
