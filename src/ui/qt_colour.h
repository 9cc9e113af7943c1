// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "settings/value_encodings.h"

namespace virelo::ui {

// The settings keep colours as 0x00BBGGRR.
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

}  // namespace virelo::ui
