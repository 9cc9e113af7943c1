/*
 * Builds the buttons and check boxes of a preferences page, each objectName taken from the
 * control's numeric id, so id 12 gives "button12" or "check12".
 */
#include "ui/preferences_page.h"

#include <QCheckBox>
#include <QPushButton>

namespace virelo::ui {

QPushButton* MakePageButton(QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("button%1").arg(id));
  // The copy drops each "&", so "&Reset" reads "Reset"; spaces around the text stay.
  button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakePageCheck(QWidget* parent, int id, const QString& text, bool checked) {
  auto* check = new QCheckBox(text, parent);
  check->setObjectName(QStringLiteral("check%1").arg(id));
  check->setAccessibleName(QString(text).remove(QLatin1Char('&')));
  check->setChecked(checked);
  return check;
}

}  // namespace virelo::ui
