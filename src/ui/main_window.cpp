/*
 * Builds a bare main window whose only setup is the title "Virelo".
 */
#include "ui/main_window.h"

namespace virelo::ui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) { setWindowTitle("Virelo"); }

}  // namespace virelo::ui
