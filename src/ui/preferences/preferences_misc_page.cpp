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
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);
}

void MiscellaneousPage::commit(Settings& settings) const {
  settings.preferences.keepFileTimes = keepTime_->isChecked();
  settings.preferences.loadAtStart = autoLoad_->isChecked();
}

}  // namespace virelo::ui
