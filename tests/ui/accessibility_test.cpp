// SPDX-License-Identifier: GPL-3.0-or-later
// The windows driven the way a screen reader drives them: through Qt's accessibility
// interfaces (the ones its AT-SPI bridge hands to Orca and to scripts), and by Tab.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "formats/active_formats.h"
#include "model/folder_loader.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/format_options/file_rename_page.h"
#include "ui/format_options/filename_format_page.h"
#include "ui/format_options/format_options_sheet.h"
#include "ui/preferences/preferences_dialog.h"
#include "ui/support/ui_fixture.h"
#include "ui/support/window_driver.h"

using namespace virelo;
using test::WindowDriver;
using ui::PreferencesDialog;
using ui::PreferencesPage;

namespace {

class QuietReporter : public Reporter {
 public:
  void message(const std::string&) override {}
};

template <typename T = QWidget>
T* Control(QWidget* root, const QString& name) {
  T* control = root->findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  if (face == nullptr) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return face;
}

// What a screen reader's "activate" does on a tick box.
void Toggle(QWidget* box) {
  QAccessibleActionInterface* actions = Accessible(box)->actionInterface();
  QVERIFY(actions != nullptr);
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
}

bool Ticked(QWidget* box) { return Accessible(box)->state().checked; }
bool Usable(QWidget* control) { return !Accessible(control)->state().disabled; }

FormatOptionsValues SheetValues() {
  QuietReporter quiet;
  CustomFormatSettings stored;
  stored.filenameFormat = "<Artist> - <Title>";
  stored.fileFormats = {"<Artist> - <Title>", "<Track>. <Title>"};
  return FormatOptionsFrom(LoadActiveFormats(stored, quiet), stored, "");
}

void ShowActive(QWidget* window) {
  window->show();
  if (!QTest::qWaitForWindowActive(window)) qWarning("%s did not become active", qPrintable(window->objectName()));
}

// Every window and dialog of the program in each of its views (tab, page): `visit` gets
// the window and a label for the messages.
using Visit = std::function<void(QWidget* window, const QString& view)>;

void VisitEveryView(WindowDriver& driver, const Visit& visit) {
  ui::MainWindow& window = driver.window();
  auto* tabs = window.findChild<QTabWidget*>();
  QVERIFY(tabs != nullptr);
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    visit(&window, QStringLiteral("main window, tab %1").arg(tabs->tabText(tab)));
  }
  QuietReporter quiet;
  ui::FormatOptionsSheet sheet(SheetValues(), quiet, &window);
  ShowActive(&sheet);
  for (int page = 0; page < sheet.pages()->count(); ++page) {
    sheet.pages()->setCurrentIndex(page);
    QCoreApplication::processEvents();
    visit(&sheet, QStringLiteral("format options, page %1").arg(sheet.pages()->tabText(page)));
  }
  sheet.close();
  PreferencesDialog preferences(window.settings(), PreferencesPage::id3v1Columns, &window);
  ShowActive(&preferences);
  for (int page = 0; page < ui::kPreferencesPageCount; ++page) {
    preferences.showPage(static_cast<PreferencesPage>(page));
    QCoreApplication::processEvents();
    visit(&preferences, QStringLiteral("preferences, page %1").arg(page));
  }
  preferences.close();
}

// The controls of a window that take the focus and are on screen, as the accessibility
// tree holds them (list rows and cells, which carry their texts, are not controls).
void CollectControls(QAccessibleInterface* face, QList<QAccessibleInterface*>& controls) {
  for (int i = 0; i < face->childCount(); ++i) {
    QAccessibleInterface* child = face->child(i);
    if (child == nullptr || child->state().invisible) continue;
    QObject* object = child->object();
    if (object != nullptr && object->isWidgetType() && child->state().focusable) controls.append(child);
    CollectControls(child, controls);
  }
}

QString Describe(QAccessibleInterface* face) {
  return QStringLiteral("%1 (%2)").arg(face->object()->objectName(), QString::fromLatin1(face->object()->metaObject()->className()));
}

// The controls Tab visits, in the order it visits them.
QList<QWidget*> TabChain(QWidget* window) {
  QList<QWidget*> chain;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || !w->isVisible() || w->focusProxy() != nullptr) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) chain.append(w);
  }
  return chain;
}

// Two controls share a row (a column) when they overlap by half of the smaller one's height
// (width); a control in the same row as an earlier one must lie to its right, one in the
// same column below it. Controls that share neither are free (a column of buttons beside
// a grid of boxes comes after the whole grid).
QString ReadingOrderFault(QWidget* window, const QList<QWidget*>& chain) {
  auto rectOf = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  for (qsizetype i = 0; i < chain.size(); ++i) {
    const QRect a = rectOf(chain[i]);
    for (qsizetype j = i + 1; j < chain.size(); ++j) {
      const QRect b = rectOf(chain[j]);
      const int rowOverlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
      const int columnOverlap = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
      const bool sameRow = rowOverlap * 2 >= std::min(a.height(), b.height());
      const bool sameColumn = columnOverlap * 2 >= std::min(a.width(), b.width());
      if (sameRow == sameColumn) continue;
      if ((sameRow && b.center().x() < a.center().x()) || (sameColumn && b.center().y() < a.center().y())) {
        return QStringLiteral("%1 comes after %2").arg(chain[j]->objectName(), chain[i]->objectName());
      }
    }
  }
  return {};
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // A screen reader's Toggle ticks a box without a click: what the box drives follows the
  // box all the same, both ways.
  void toggleActionDrivesWhatTheBoxDrives() {
    test::UiFixture fixture;
    WindowDriver driver(fixture.settingsPath(), "");
    ui::MainWindow& window = driver.window();
    const std::pair<const char*, const char*> driven[] = {
        {"check1024", "edit1000"},   // ID3v1.1 page: Write Title, the Title box
        {"check1030", "edit1006"},   // Write Track, the Track box
        {"check1031", "combo1105"},  // Use Filename Format, its list of formats
    };
    for (const auto& [boxName, controlName] : driven) {
      QWidget* box = Control(&window, QString::fromLatin1(boxName));
      QWidget* control = Control(&window, QString::fromLatin1(controlName));
      for (int round = 0; round < 2; ++round) {
        const bool before = Ticked(box);
        Toggle(box);
        QCOMPARE(Ticked(box), !before);
        QVERIFY2(Usable(control) == Ticked(box), boxName);
      }
    }

    QuietReporter quiet;
    ui::FormatOptionsSheet sheet(SheetValues(), quiet, &window);
    ShowActive(&sheet);
    QWidget* page = sheet.filenamePage();
    auto* format = Control<QLineEdit>(page, QStringLiteral("edit1099"));
    QWidget* title = Control(page, QStringLiteral("check1054"));
    QVERIFY(Ticked(title));
    Toggle(title);  // unticking takes <Title> out of the format, as a click does
    QCOMPARE(format->text(), QStringLiteral("<Artist> - "));
    Toggle(title);
    QCOMPARE(format->text(), QStringLiteral("<Artist> - <Title>"));
    QVERIFY(Ticked(title));

    sheet.pages()->setCurrentWidget(sheet.renamePage());
    QWidget* zeros = Control(sheet.renamePage(), QStringLiteral("check1010"));
    for (int round = 0; round < 2; ++round) {
      Toggle(zeros);
      for (const char* edit : {"edit1008", "edit1076"})
        QCOMPARE(Usable(Control(sheet.renamePage(), QString::fromLatin1(edit))), Ticked(zeros));
    }
  }

  // A value of the MPEG panel is read with its caption, never as the caption alone.
  void mpegValuesAreReadAsTheyAreShown() {
    test::UiFixture fixture;
    fixture.addMp3("a.mp3");
    Workspace ws;
    QuietReporter quiet;
    ws.currentFolder = fixture.musicFolder();
    FolderLoader(ws, quiet).LoadFolder();
    ui::MpegInfoPanel panel;
    panel.showRow(ws, ListKind::v2, 0);
    const MpegHeaderTexts& mpg = *ws.id3v2Rows[0]->mpegHeader;
    const std::pair<const char*, std::string> read[] = {
        {"static1048", "Size: " + mpg.fileSize},   {"static1054", "Length: " + mpg.length},
        {"static1038", mpg.mpegVersion},            {"static1050", "Bitrate: " + mpg.bitrate},
        {"static1055", "Frequency: " + mpg.frequency}, {"static1058", "Mode: " + mpg.mode},
        {"static1053", "CRCs: " + mpg.crc},           {"static1056", "Copyrighted: " + mpg.copyright},
        {"static1057", "Original: " + mpg.original},  {"static1059", "Emphasis: " + mpg.emphasis}};
    for (const auto& [name, expected] : read) {
      QLabel* value = Control<QLabel>(&panel, QString::fromLatin1(name));
      QCOMPARE(Accessible(value)->text(QAccessible::Name), QString::fromStdString(expected).simplified());
    }
    // The caption labels its value.
    QAccessibleInterface* size = Accessible(Control(&panel, QStringLiteral("static1048")));
    const auto labels = size->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Size:"));

    panel.showRow(ws, ListKind::v2, -1);  // nothing shown: the caption alone
    QCOMPARE(Accessible(Control(&panel, QStringLiteral("static1048")))->text(QAccessible::Name), QStringLiteral("Size"));
  }

  // With VIRELO_A11Y_IDS=1 every control of every window carries its id, also the sheets,
  // dialogs and pages opened later.
  void idsReachEveryWindow() {
    test::UiFixture fixture;
    qputenv("VIRELO_A11Y_IDS", "1");
    WindowDriver driver(fixture.settingsPath(), "");
    qunsetenv("VIRELO_A11Y_IDS");
    ui::MainWindow& window = driver.window();
    auto description = [](QWidget* root, const QString& name) {
      return Accessible(Control(root, name))->text(QAccessible::Description);
    };
    QCOMPARE(description(&window, QStringLiteral("button1052")), QStringLiteral("button1052"));

    QuietReporter quiet;
    ui::FormatOptionsSheet sheet(SheetValues(), quiet, &window);
    ShowActive(&sheet);
    QCOMPARE(description(&sheet, QStringLiteral("edit1099")), QStringLiteral("edit1099"));
    QCOMPARE(description(&sheet, QStringLiteral("list1120")), QStringLiteral("list1120"));
    sheet.pages()->setCurrentWidget(sheet.renamePage());
    QCOMPARE(description(&sheet, QStringLiteral("check1010")), QStringLiteral("check1010"));
    sheet.close();

    PreferencesDialog preferences(window.settings(), PreferencesPage::id3v1Columns, &window);
    ShowActive(&preferences);
    QCOMPARE(description(&preferences, QStringLiteral("tree1010")), QStringLiteral("tree1010"));
    QCOMPARE(description(&preferences, QStringLiteral("button1084")), QStringLiteral("button1084"));
    preferences.showPage(PreferencesPage::colours);  // a page built after the dialog was shown
    QCOMPARE(description(&preferences, QStringLiteral("button1095")), QStringLiteral("button1095"));
  }

  // Every control that takes the focus has a name a screen reader can read, and no two
  // controls on screen in one window share it (the text box of an editable list box is the
  // list box's, and named as it).
  void everyControlHasItsOwnName() {
    test::UiFixture fixture;
    WindowDriver driver(fixture.settingsPath(), "");
    QStringList faults;
    VisitEveryView(driver, [&faults](QWidget* window, const QString& view) {
      QList<QAccessibleInterface*> controls;
      CollectControls(Accessible(window), controls);
      QHash<QString, QAccessibleInterface*> named;
      for (QAccessibleInterface* control : controls) {
        const QString name = control->text(QAccessible::Name);
        if (name.trimmed().isEmpty()) {
          faults << QStringLiteral("%1: %2 has no name").arg(view, Describe(control));
        } else if (static_cast<QWidget*>(control->object())->focusProxy() != nullptr) {
          continue;
        } else if (named.contains(name)) {
          faults << QStringLiteral("%1: %2 and %3 are both \"%4\"").arg(view, Describe(named[name]), Describe(control), name);
        }
        named.insert(name, control);
      }
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Tab walks each window top to bottom, left to right.
  void tabFollowsTheReadingOrder() {
    test::UiFixture fixture;
    WindowDriver driver(fixture.settingsPath(), "");
    QStringList faults;
    VisitEveryView(driver, [&faults](QWidget* window, const QString& view) {
      const QString fault = ReadingOrderFault(window, TabChain(window));
      if (!fault.isEmpty()) faults << QStringLiteral("%1: %2").arg(view, fault);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
