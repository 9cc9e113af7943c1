// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/cover_thumbnail.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace virelo::ui {

CoverThumbnail::CoverThumbnail(QWidget* parent) : QLabel(parent) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setFrameShape(QFrame::StyledPanel);
}

QString CoverThumbnail::DroppedFile(const QMimeData* data) {
  // The checks run in order, so null data or a drag without URLs returns before urls() is read.
  // Exactly one URL is required, so two dragged files give an empty result.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().constFirst();
  // A URL that is not a local file gives an empty result too.
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

void CoverThumbnail::dragEnterEvent(QDragEnterEvent* event) {
  // A drag ignored on entering gets no drop here. dropEvent still applies the same rule to what it
  // receives.
  if (DroppedFile(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void CoverThumbnail::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) {
    event->ignore();
    return;
  }
  // The drop is accepted before the signal is sent, so its result does not depend on what the
  // connected command does.
  event->acceptProposedAction();
  emit fileDropped(path);
}

}  // namespace virelo::ui
