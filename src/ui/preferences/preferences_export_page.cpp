// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QVBoxLayout>

#include "settings/column_pages.h"
#include "ui/preferences/column_boxes_widget.h"
#include "ui/preferences/preferences_pages.h"

namespace virelo::ui {

ExportPage::ExportPage(ListKind list, const ExportSettings& current, QWidget* parent)
    : PreferencesPageWidget(parent), list_(list) {
  const ColumnBoxTexts texts{
      QStringLiteral("Select Columns to Export"),
      QStringLiteral("Selected Columns"),
      1088,
      QStringLiteral("Available Columns"),
      1089,
      QStringLiteral("Use Add or Remove Buttons to add the list columns you would like to export. To change the "
                     "order of the exported columns highlight an item and use the Up and Down buttons.")};
  // ExportBoxes() splits the saved export columns into the selected and available boxes.
  boxes_ = new ColumnBoxesWidget(list, ExportBoxes(list, current.columns), texts, this);
  prompt_ = MakeCheckBox(this, 1090, QStringLiteral("Prompt me for Preferences every time Export Tags is used"),
                          current.showPageFirst);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(boxes_);
  layout->addWidget(prompt_);
}

void ExportPage::commit(Settings& settings) const {
  // This picks the export settings of the list that the page edits.
  ExportSettings& exported = list_ == ListKind::v1 ? settings.preferences.id3v1Export : settings.preferences.id3v2Export;
  // Only the left (selected) box is saved, in its display order; the columns left available are
  // not stored.
  exported.columns = ColumnsOf(boxes_->boxes().left);
  exported.showPageFirst = prompt_->isChecked();
}

}  // namespace virelo::ui
