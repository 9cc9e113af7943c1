// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;
class QWidget;

namespace virelo::ui {

// The file lists' context menu: every item carries its command id as data and is named
// "action<id>"; the three look-ups sit in the submenu "View Allmusic Info for".
QMenu* CreateListContextMenu(QWidget* parent);

}  // namespace virelo::ui
