// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/named_controls.h"

#include <QCheckBox>
#include <QPushButton>

namespace virelo::ui {

// Every "&" is removed before trimming, so " &Open " reads "Open", and "&&" vanishes entirely
// instead of leaving one "&".
QString AccessibleText(const QString& text) {
  QString plain = text;
  plain.remove(QLatin1Char('&'));
  return plain.trimmed();
}

QPushButton* MakeButton(QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("button%1").arg(id));
  button->setAccessibleName(AccessibleText(text));
  button->setAutoDefault(false);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, int id, const QString& text, bool checked) {
  auto* check = new QCheckBox(text, parent);
  // The "check" prefix keeps a check box's name apart from a button's with the same id, so id 7
  // gives "check7" beside "button7".
  check->setObjectName(QStringLiteral("check%1").arg(id));
  check->setAccessibleName(AccessibleText(text));
  check->setChecked(checked);
  return check;
}

}  // namespace virelo::ui
