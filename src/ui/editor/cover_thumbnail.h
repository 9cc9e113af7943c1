// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QString>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace virelo::ui {

// The thumbnail of the current file's cover, on which an image file can be dropped to
// become the front cover of the selected files. It takes the focus, so that a screen reader
// reads what it shows.
class CoverThumbnail : public QLabel {
  Q_OBJECT

 public:
  explicit CoverThumbnail(QWidget* parent = nullptr);

  // The one local file a drag carries; empty for anything else (several files, a text).
  static QString DroppedFile(const QMimeData* data);

 signals:
  void fileDropped(const QString& path);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace virelo::ui
