// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the README's picture of the main window: starts the window on the offscreen
// platform with a folder loaded, selects the first file and saves the window as PNG. A
// fourth argument WIDTHxHEIGHT draws the window at that size instead, "default" at the
// size it opens with on a first start. A picture in which a file name or tag would show as
// empty boxes is not made: the tool names the characters no installed font can draw
// (scripts/screenshot.sh installs the Noto CJK fonts for the demo folder's Japanese names).
#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"
#include "ui/missing_glyphs.h"

namespace {

// Every text the two lists show, with the font they draw it in.
QString CharactersNoFontDraws(virelo::ui::MainWindow& window) {
  QString missing;
  for (virelo::ListKind kind : {virelo::ListKind::v1, virelo::ListKind::v2}) {
    QTableView* list = window.listPane(kind)->tableView();
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        const QString text = model->index(row, column).data().toString();
        for (const QChar c : virelo::ui::MissingGlyphs(text, list->font())) {
          if (!missing.contains(c)) missing += c;
        }
      }
    }
  }
  return missing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: virelo-screenshot SETTINGS FOLDER OUTPUT.png [WIDTHxHEIGHT|default]\n");
    return 2;
  }
  QApplication app(argc, argv);
  virelo::ui::StartOptions options;
  options.settingsPath = argv[1];
  options.folder = argv[2];
  virelo::ui::MainWindow window(options);
  const QString size = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("1100x720");
  if (size != QStringLiteral("default")) {
    const QStringList sides = size.split(QLatin1Char('x'));
    if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0) {
      std::fprintf(stderr, "virelo-screenshot: the size %s is not WIDTHxHEIGHT\n", argv[4]);
      return 2;
    }
    window.resize(sides[0].toInt(), sides[1].toInt());
  }
  window.show();
  QTest::qWait(200);  // the load starts once the window is shown
  QTableView* list = window.currentListPane()->tableView();
  if (list->model()->rowCount() > 0) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  }
  QTest::qWait(100);
  if (const QString missing = CharactersNoFontDraws(window); !missing.isEmpty()) {
    std::fprintf(stderr,
                 "virelo-screenshot: no installed font draws \"%s\"; install one that does "
                 "(fonts-noto-cjk for Chinese, Japanese and Korean)\n",
                 missing.toUtf8().constData());
    return 1;
  }
  if (!window.grab().save(QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "virelo-screenshot: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
