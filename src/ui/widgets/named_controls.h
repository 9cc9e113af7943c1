// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QCheckBox;
class QPushButton;
class QWidget;

namespace virelo::ui {

// Controls named for the tests and for assistive technology: the objectName from the
// control's id ("button1052", "check1031"), the accessible name from its text without the
// "&" of its mnemonic.

// A button that Enter does not press unless it has the focus (Enter belongs to the window).
QPushButton* MakeButton(QWidget* parent, int id, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, int id, const QString& text, bool checked = false);

// A control's text as a screen reader should read it.
QString AccessibleText(const QString& text);

}  // namespace virelo::ui
