// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUrl>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "operations/look_up_address.h"
#include "settings/settings.h"

class QMimeData;
class QWidget;

namespace virelo::ui {

// What the program does outside itself: hand files to a music player, look a row up on
// the web, open the help page, and take folders and files dropped on the window.

// Starts the command of "EnqueueCommand" once per file, in order, with the file's path as
// its last argument; the program is started directly, never through a shell. An empty
// setting means the first installed of the known players. Returns false and a text for
// the status line when there is no player or it cannot be started (the remaining files
// are not tried then).
bool EnqueueFiles(const Settings& settings, const std::vector<std::string>& paths, QString& failure);

// The look-up address of a list row (Artist, Album or Title); an empty QUrl when the row's
// text is empty.
QUrl LookUpAddress(const Workspace& ws, ListKind list, int row, LookUpKind kind, const Settings& settings);

// The help page, help.html in the data folder (see data_folder.h). Empty when missing.
QString HelpPagePath();

// Opens a local file with the program the desktop sets for its type. Returns false, and
// in `failure` why (to follow "Cannot ... : "), when that cannot be done: the file is
// missing, no program is set for its type (as xdg-mime answers), or the desktop has no
// opener (xdg-open) or refused.
bool OpenWithDesktop(const QString& path, QString& failure);

// Opens the help page at `path` (HelpPagePath(): empty when missing) in the browser; false
// and a message for the user, saying what failed and why, when that cannot be done.
bool OpenHelpPage(const QString& path, QString& failure);
bool OpenHelp(QString& failure);

// The folder to load for a drop: a dropped folder itself, or the folder of a dropped MP3
// file (the first folder or MP3 file of the drop counts). Nothing for anything else.
std::optional<std::string> FolderOfDrop(const QMimeData* data);

// The same rule for local paths, as a launcher passes them on the command line.
std::optional<std::string> FolderOfPaths(const QStringList& paths);

}  // namespace virelo::ui
