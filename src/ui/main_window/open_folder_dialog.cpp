// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/open_folder_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/named_controls.h"

namespace virelo::ui {

OpenFolderDialog::OpenFolderDialog(const QString& startFolder, bool includeSubfolders, QWidget* parent)
    : QFileDialog(parent, QStringLiteral("Open"), startFolder) {
  // The desktop's own dialog could not hold the tick box.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setFileMode(QFileDialog::AnyFile);
  setAcceptMode(QFileDialog::AcceptOpen);
  subfolders_ = MakeCheckBox(this, 1022, QStringLiteral("&Include subfolders"), includeSubfolders);
  subfolders_->setToolTip(QStringLiteral("Load the MP3 files of every folder below the chosen one too"));
  // With no name typed, Open chooses the folder shown; a file dialog would grey it out.
  // Qt updates the button on these signals first; the button is enabled again after.
  if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    connect(name, &QLineEdit::textChanged, this, &OpenFolderDialog::enableOpenForTheFolderShown, Qt::QueuedConnection);
  }
  connect(this, &QFileDialog::directoryEntered, this, &OpenFolderDialog::enableOpenForTheFolderShown,
          Qt::QueuedConnection);
  connect(this, &QFileDialog::currentChanged, this, &OpenFolderDialog::enableOpenForTheFolderShown,
          Qt::QueuedConnection);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(subfolders_, grid->rowCount(), 0, 1, grid->columnCount());
  } else if (layout() != nullptr) {
    layout()->addWidget(subfolders_);
  }
}

void OpenFolderDialog::showEvent(QShowEvent* event) {
  QFileDialog::showEvent(event);
  QMetaObject::invokeMethod(this, &OpenFolderDialog::enableOpenForTheFolderShown, Qt::QueuedConnection);
}

void OpenFolderDialog::enableOpenForTheFolderShown() {
  const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = findChild<QDialogButtonBox*>();
  QPushButton* open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
  if (name != nullptr && open != nullptr && name->text().isEmpty()) open->setEnabled(true);
}

bool OpenFolderDialog::includeSubfolders() const { return subfolders_->isChecked(); }

QString OpenFolderDialog::chosenFolder() const {
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return {};
  const QFileInfo info(chosen.constFirst());
  return QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

void OpenFolderDialog::accept() {
  // A file dialog would enter a chosen folder; here the folder is the choice.
  const QStringList chosen = selectedFiles();
  if (chosen.size() == 1 && QFileInfo(chosen.constFirst()).isDir()) {
    QDialog::accept();
    return;
  }
  QFileDialog::accept();
}

}  // namespace virelo::ui
