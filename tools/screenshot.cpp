// Makes the README's picture of the main window: starts the window on the offscreen
// platform with a folder loaded, selects the first file and saves the window as PNG.
#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include "ui/file_list_pane.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: virelo-screenshot SETTINGS FOLDER OUTPUT.png\n");
    return 2;
  }
  QApplication app(argc, argv);
  virelo::ui::StartOptions options;
  options.settingsPath = argv[1];
  options.folder = argv[2];
  virelo::ui::MainWindow window(options);
  window.resize(1100, 720);
  window.show();
  QTest::qWait(200);  // the load starts once the window is shown
  QTableView* list = window.currentListPane()->tableView();
  if (list->model()->rowCount() > 0) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  }
  QTest::qWait(100);
  if (!window.grab().save(QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "virelo-screenshot: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
