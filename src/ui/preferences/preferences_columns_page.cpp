// SPDX-License-Identifier: GPL-3.0-or-later
#include <QVBoxLayout>

#include "settings/column_pages.h"
#include "ui/preferences/column_boxes_widget.h"
#include "ui/preferences/preferences_pages.h"

namespace virelo::ui {

namespace {

// This picks the layout of the list that the page edits.
ColumnLayout& LayoutOf(Settings& settings, ListKind list) {
  return list == ListKind::v1 ? settings.id3v1Columns : settings.id3v2Columns;
}

}  // namespace

// clientWidth is only called at commit time, so widths set after the page is made still count.
ColumnsPage::ColumnsPage(ListKind list, const ColumnLayout& current, std::function<int()> clientWidth,
                         QWidget* parent)
    : PreferencesPageWidget(parent), list_(list), clientWidth_(std::move(clientWidth)) {
  const ColumnBoxTexts texts{
      QStringLiteral("Select Columns to Show/Hide"),
      QStringLiteral("Show Columns"),
      1086,
      QStringLiteral("Hide Columns"),
      1087,
      QStringLiteral("Use Add or Remove Buttons to add the list columns you would like to Show/Hide. To change the "
                     "order of the columns shown, highlight an item and use the Up and Down buttons.")};
  // ShowHideBoxes() splits the current layout into the shown and hidden boxes.
  boxes_ = new ColumnBoxesWidget(list, ShowHideBoxes(list, current), texts, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boxes_);
}

void ColumnsPage::commit(Settings& settings) const {
  ColumnLayout& layout = LayoutOf(settings, list_);
  // The layout already in `settings` is the base passed to ShowHideLayout(), and the result
  // replaces it in place through the reference.
  layout = ShowHideLayout(list_, layout, boxes_->boxes(), clientWidth_());
}

}  // namespace virelo::ui
