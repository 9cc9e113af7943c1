// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

class QCheckBox;

namespace virelo::ui {

// The chooser of the "Directory" command: Qt's own file dialog, which can carry the tick
// "Include subfolders". The user picks an MP3 file of the wanted folder, or the folder
// itself: Open with a folder selected chooses that folder, and with nothing selected the
// folder shown (a double click still enters a folder). So a library of Artist/Album
// folders, which holds no MP3 file at its top, can be opened with its subfolders.
class OpenFolderDialog : public QFileDialog {
  Q_OBJECT

 public:
  OpenFolderDialog(const QString& startFolder, bool includeSubfolders, QWidget* parent = nullptr);

  bool includeSubfolders() const;
  // After OK: the folder to load, the chosen folder or the folder of the chosen file
  // (which need not exist).
  QString chosenFolder() const;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void enableOpenForTheFolderShown();

  QCheckBox* subfolders_ = nullptr;
};

}  // namespace virelo::ui
