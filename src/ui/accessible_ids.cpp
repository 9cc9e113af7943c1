// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible_ids.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace virelo::ui {

namespace {

// Qt's own inner widgets ("qt_scrollarea_viewport") carry no id of the program.
bool HasProgramId(const QWidget* widget) {
  const QString name = widget->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void PublishId(QWidget* widget) {
  if (HasProgramId(widget) && widget->accessibleDescription().isEmpty()) {
    widget->setAccessibleDescription(widget->objectName());
  }
}

class IdPublisher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish && watched->isWidgetType()) PublishId(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void PublishIdsInEveryWindow() {
  const QString name = QStringLiteral("virelo_id_publisher");
  if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* publisher = new IdPublisher(qApp);
  publisher->setObjectName(name);
  qApp->installEventFilter(publisher);
  // Widgets polished before (a size hint asks for it) get theirs now.
  for (QWidget* widget : QApplication::allWidgets()) PublishId(widget);
}

}  // namespace virelo::ui
