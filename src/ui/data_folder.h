// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace virelo::ui {

// Where Virelo's own data lies (the help page; the icon theme folder is its sibling
// "../icons/hicolor", as in an installation). The program holds no absolute path: an
// installed program finds share/virelo relative to its own folder, as GNUInstallDirs lays
// out bin/ and share/ under one prefix, so that the installation may move (a DESTDIR
// staging folder, another prefix). A program run from its build folder is pointed at the
// build folder's copy by $VIRELO_DATA_DIR (scripts/run.sh sets it); that variable, when set
// and not empty, always wins.
QString DataFolder();

// The data folder of a program installed in `programFolder` (its bin/ folder).
QString DataFolderBeside(const QString& programFolder);

}  // namespace virelo::ui
