// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_colour.h"

namespace virelo::ui {

// Byte 0 is red, byte 1 green and byte 2 blue, and byte 3 is ignored, so 0x00336699 gives red
// 0x99, green 0x66 and blue 0x33.
QColor ToQColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

// Alpha is dropped, and the top byte is always zero.
Colour FromQColor(const QColor& colour) {
  return static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
         static_cast<Colour>(colour.blue()) << 16;
}

}  // namespace virelo::ui
