// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/data_folder.h"

#include <QCoreApplication>
#include <QDir>

// The data folder relative to the program's folder, computed by CMake from the install
// directories (by default "../share/virelo").
#ifndef VIRELO_DATA_RELATIVE_DIR
#error "VIRELO_DATA_RELATIVE_DIR must be defined by the build"
#endif

namespace virelo::ui {

QString DataFolderBeside(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QLatin1Char('/') + QStringLiteral(VIRELO_DATA_RELATIVE_DIR));
}

QString DataFolder() {
  const QString named = qEnvironmentVariable("VIRELO_DATA_DIR");
  if (!named.isEmpty()) return QDir::cleanPath(QDir(named).absolutePath());
  return DataFolderBeside(QCoreApplication::applicationDirPath());
}

}  // namespace virelo::ui
