// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/app_icon.h"

#include <QFileInfo>

#include "ui/data_folder.h"

namespace virelo::ui {

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// Adds the PNG of every size found in `hicolor` (a folder laid out as the hicolor theme:
// "48x48/apps/virelo.png" or "48x48/virelo.png").
void AddSizesFrom(QIcon& icon, const QString& hicolor) {
  for (int size : kIconSizes) {
    const QString folder = hicolor + QStringLiteral("/%1x%1").arg(size);
    for (const QString& file : {folder + QStringLiteral("/apps/virelo.png"), folder + QStringLiteral("/virelo.png")}) {
      if (QFileInfo(file).isFile()) icon.addFile(file, QSize(size, size));
    }
  }
}

}  // namespace

QIcon ApplicationIcon() {
  QIcon icon = QIcon::fromTheme(QStringLiteral("virelo"));
  if (!icon.isNull()) return icon;
  AddSizesFrom(icon, DataFolder() + QStringLiteral("/../icons/hicolor"));
  return icon;
}

}  // namespace virelo::ui
