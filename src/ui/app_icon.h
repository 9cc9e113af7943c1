#pragma once

#include <QIcon>

namespace virelo::ui {

// Virelo's icon: from the desktop's icon theme when installed, else from the PNG files
// beside an installed program (share/icons/hicolor) or in the source tree's data/icons
// (a program run from its build folder). A null icon when none is found.
QIcon ApplicationIcon();

}  // namespace virelo::ui
