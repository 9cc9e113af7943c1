// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/preferences/preferences_pages.h"

namespace virelo::ui {

MiscellaneousPage::MiscellaneousPage(const Preferences& current, QWidget* parent) : PreferencesPageWidget(parent) {
  auto* group = new QGroupBox(QStringLiteral("Miscellaneous Options"), this);
  group->setAccessibleName(group->title());
  keepTime_ = MakeCheckBox(group, 1091, QStringLiteral("Preserve the Last Modified Time stamp for all file operations"),
                            current.keepFileTimes);
  autoLoad_ = MakeCheckBox(group, 1092,
                            QStringLiteral("Automatically load the last used directory when the program starts"),
                            current.loadAtStart);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(keepTime_);
  groupLayout->addWidget(autoLoad_);
  auto* preview = new QGroupBox(QStringLiteral("Preview Before Running"), this);
  preview->setAccessibleName(preview->title());
  previewRenames_ = MakeCheckBox(preview, 1301,
                                 QStringLiteral("Show a preview before Rename Files and Create Directory change any file"),
                                 current.previewRenames);
  previewTagsFromNames_ = MakeCheckBox(
      preview, 1302, QStringLiteral("Show a preview before Write Tags fills tags from a filename or directory format"),
      current.previewTagsFromNames);
  auto* previewLayout = new QVBoxLayout(preview);
  previewLayout->addWidget(previewRenames_);
  previewLayout->addWidget(previewTagsFromNames_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(preview);
  layout->addStretch(1);
}

void MiscellaneousPage::commit(Settings& settings) const {
  settings.preferences.keepFileTimes = keepTime_->isChecked();
  settings.preferences.loadAtStart = autoLoad_->isChecked();
  settings.preferences.previewRenames = previewRenames_->isChecked();
  settings.preferences.previewTagsFromNames = previewTagsFromNames_->isChecked();
}

}  // namespace virelo::ui
