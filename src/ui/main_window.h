/*
 * Declares a main window class whose only constructor takes an optional parent widget.
 */
#pragma once

#include <QMainWindow>

namespace virelo::ui {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace virelo::ui
