// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/id3v1_encoding.h"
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
  // The "&t" makes Alt+T a mnemonic that moves focus to the buddy combo box.
  auto* encodingLabel = new QLabel(QStringLiteral("ID3v1 &text encoding:"), group);
  encoding_ = MakeID3v1EncodingBox(group, current.id3v1Encoding);
  encodingLabel->setBuddy(encoding_);
  groupLayout->addWidget(encodingLabel);
  groupLayout->addWidget(encoding_);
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

// Each control's state is copied straight into the preferences, so the dialog keeps nothing of its
// own.
void MiscellaneousPage::commit(Settings& settings) const {
  settings.preferences.keepFileTimes = keepTime_->isChecked();
  settings.preferences.loadAtStart = autoLoad_->isChecked();
  settings.preferences.previewRenames = previewRenames_->isChecked();
  settings.preferences.previewTagsFromNames = previewTagsFromNames_->isChecked();
  // The stored value is the item's data (the encoding name), not its visible caption.
  settings.preferences.id3v1Encoding = encoding_->currentData().toString().toStdString();
}

QComboBox* MakeID3v1EncodingBox(QWidget* parent, const std::string& current) {
  // Each offered item shows its caption and carries its name as the item's user-role data, which
  // commit() reads back.
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("combo1601"));
  box->setAccessibleName(QStringLiteral("ID3v1 text encoding"));
  box->setAccessibleDescription(
      QStringLiteral("The code page in which ID3v1 and Lyrics3 tags store their texts"));
  for (const ID3v1EncodingChoice& choice : OfferedID3v1Encodings()) {
    box->addItem(QString::fromUtf8(choice.caption.data(), static_cast<qsizetype>(choice.caption.size())),
                 QString::fromUtf8(choice.name.data(), static_cast<qsizetype>(choice.name.size())));
  }
  // A name set in the settings file or by virelo-cli that the list does not offer stays
  // selectable as it is.
  const QString name = QString::fromStdString(current);
  // MatchFixedString compares strings without regard to case, so a stored "abc" finds an item
  // whose name is "ABC".
  int index = box->findData(name, Qt::UserRole, Qt::MatchFixedString);
  // An unmatched name is appended with the name itself as both caption and data, so commit()
  // writes it back unchanged unless the user picks another.
  if (index < 0) {
    box->addItem(name, name);
    index = box->count() - 1;
  }
  box->setCurrentIndex(index);
  return box;
}

}  // namespace virelo::ui
