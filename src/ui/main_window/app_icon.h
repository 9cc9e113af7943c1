// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace virelo::ui {

// Virelo's icon: from the desktop's icon theme when installed, else from the PNG files of
// the hicolor folder beside the data folder (share/icons/hicolor of the installation, or
// the build folder's copy; see data_folder.h). A null icon when none is found.
QIcon ApplicationIcon();

}  // namespace virelo::ui
