#include "ui/app_icon.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef VIRELO_ICON_SOURCE_DIR
#define VIRELO_ICON_SOURCE_DIR ""
#endif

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
  AddSizesFrom(icon, QCoreApplication::applicationDirPath() + QStringLiteral("/../share/icons/hicolor"));
  if (icon.isNull()) AddSizesFrom(icon, QStringLiteral(VIRELO_ICON_SOURCE_DIR));
  return icon;
}

}  // namespace virelo::ui
