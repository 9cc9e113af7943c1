#include <QtTest>

#include "ui/main_window.h"
#include "ui/support/ui_fixture.h"

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsTitle() {
    virelo::test::UiFixture fixture;
    virelo::ui::MainWindow window;
    window.show();
    QCOMPARE(window.windowTitle(), QString("Virelo"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
