// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include "ui/main_window/app_icon.h"
#include "ui/main_window/external_actions.h"
#include "ui/main_window/main_window.h"

namespace {

// Whether a display can be reached at all; without one, Qt would abort the program.
bool DisplayAvailable() {
  // Any explicitly chosen Qt platform plugin counts as a display, so runs that set QT_QPA_PLATFORM
  // pass this check without DISPLAY or WAYLAND_DISPLAY.
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return true;
  return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  // This first pass reads the raw argv before QApplication exists, so --version and --help work
  // even without a display; whichever of them comes first among the words answers.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--version") {
      std::printf("virelo %s\n", VIRELO_VERSION);
      return 0;
    }
    if (word == "--help" || word == "-h") {
      std::printf(
          "usage: virelo [--settings FILE] [FOLDER | FILE.mp3...]\n"
          "Opens the ID3 tag editor; with FOLDER (or a file in it) that folder is loaded.\n"
          "  --settings FILE   use FILE as the settings file (default: $VIRELO_SETTINGS, or\n"
          "                    ~/.config/virelo/qxa.ini)\n"
          "  --version         print the version\n");
      return 0;
    }
  }
  // Checked before QApplication is made, because making it without a display would abort; exit
  // code 2 tells this apart from success.
  if (!DisplayAvailable()) {
    std::fprintf(stderr,
                 "virelo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it in a desktop session, or use virelo-cli for the same operations.\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Virelo"));
  QApplication::setApplicationVersion(QStringLiteral(VIRELO_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("virelo"));

  QApplication::setWindowIcon(virelo::ui::ApplicationIcon());

  virelo::ui::StartOptions options;
  const QStringList words = QApplication::arguments();
  QStringList paths;
  for (qsizetype i = 1; i < words.size(); ++i) {
    // A --settings with no word after it is not taken as an option here: it falls to the
    // unknown-argument branch because it starts with "--".
    if (words[i] == QStringLiteral("--settings") && i + 1 < words.size()) {
      options.settingsPath = words[++i].toStdString();
    } else if (!words[i].startsWith(QStringLiteral("--"))) {
      paths.append(words[i]);
    } else {
      std::fprintf(stderr, "virelo: unknown argument %s (see virelo --help)\n", qPrintable(words[i]));
      return 2;
    }
  }
  // A folder is loaded; files stand for their folder (a launcher hands over the files
  // dropped on it).
  options.folder = virelo::ui::FolderOfPaths(paths);
  // When no path is a folder or an MP3 file, the first path still decides: a folder itself, else
  // the folder holding it, so "/music/a.txt" gives "/music", even for a path that does not exist.
  if (!options.folder && !paths.isEmpty()) {
    const QFileInfo info(paths.constFirst());
    options.folder = (info.isDir() ? info.absoluteFilePath() : info.absolutePath()).toStdString();
  }
  // The window starts the load itself when options.folder is set; that load is queued and runs
  // once app.exec() starts the event loop.
  virelo::ui::MainWindow window(options);
  window.show();
  return app.exec();
}
