#pragma once

#include <QString>
#include <QWidget>

#include "settings/settings.h"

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

// The page controls, each with its id as objectName and its text as accessible name.
// Buttons never become the default button: Enter on a page always presses OK.
QPushButton* MakePageButton(QWidget* parent, int id, const QString& text);
QCheckBox* MakePageCheck(QWidget* parent, int id, const QString& text, bool checked);

}  // namespace virelo::ui
