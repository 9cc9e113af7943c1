// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "operations/cover_view.h"

class QLabel;
class QPushButton;

namespace virelo::ui {

class CoverThumbnail;

// The cover under the ID3v2.x fields: a thumbnail of the current file's cover (an image
// file dropped on it becomes the front cover of the selected files), what the picture is,
// whether the selected files share it, and the buttons that set, extract and remove the
// front cover. The main window runs the commands; the panel only asks for them.
class CoverPanel : public QWidget {
  Q_OBJECT

 public:
  explicit CoverPanel(QWidget* parent = nullptr);

  // Shows the covers as the core read them; Qt decodes the picture for the thumbnail only.
  void showCovers(const CoverView& view);
  // The line beside the thumbnail ("JPEG, 640 × 640, 48,213 bytes").
  QString caption() const;
  QString sharing() const;

 signals:
  void setRequested();
  void extractRequested();
  void removeRequested();
  void pictureDropped(const QString& path);

 private:
  QPushButton* addButton(const QString& text, const QString& name, const QString& id);
  void showNoCover(const QString& text);

  CoverThumbnail* thumbnail_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* sharing_ = nullptr;
};

}  // namespace virelo::ui
