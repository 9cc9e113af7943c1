// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include "settings/settings.h"
#include "ui/widgets/named_controls.h"

class QCheckBox;
class QPushButton;

namespace virelo::ui {

// One page of the preferences dialog. A page is made when it is first shown and reads its
// values then; it keeps them in its controls until the dialog closes with OK.
class PreferencesPageWidget : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Takes the values back from the controls, before the page is left and before OK. A page
  // that refuses a value returns false and puts the focus on the refused control; the
  // dialog then stays on the page.
  virtual bool takeValues() { return true; }
  // The OK step: writes the page's values into `settings`.
  virtual void commit(Settings& settings) const = 0;
};

}  // namespace virelo::ui
