/*
 * Links the program to the outside world: it starts the player to enqueue files, turns a row's
 * look-up address into a URL, opens the help page in the desktop's browser, and finds the folder
 * to load from given or dropped paths. The functions do not depend on each other beyond the shared
 * helpers at the top. Failures come back as false, an empty URL or nullopt. For enqueuing, the
 * caller also gets a failure text; for help, the user sees a message box.
 */
#include "ui/external_actions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>

#include "operations/enqueue_command.h"
#include "ui/data_folder.h"

namespace virelo::ui {

namespace {

QStringList ToQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << QString::fromStdString(word);
  return list;
}

// The settings' command is used unless it splits into no words (empty or all blanks). In that case
// DefaultEnqueueCommand takes its place.
std::string EnqueueCommandOf(const Settings& settings) {
  const std::string& command = settings.preferences.enqueueCommand;
  // A player installed after the settings file was written is found this way too.
  return SplitCommandWords(command).empty() ? DefaultEnqueueCommand() : command;
}

// The suffix is compared case-insensitively, so "Song.MP3" counts. A folder named "x.mp3" does not
// count, because isFile is required.
bool IsMp3File(const QFileInfo& info) {
  return info.isFile() && info.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Starts one detached process per path, in order. It stops at the first path whose call has no
// program or whose process fails to start, and the players already started for earlier paths stay
// started. An empty path list returns true and leaves failure untouched.
bool EnqueueFiles(const Settings& settings, const std::vector<std::string>& paths, QString& failure) {
  const std::string command = EnqueueCommandOf(settings);
  for (const std::string& path : paths) {
    const ProgramCall call = EnqueueCall(command, path);
    if (call.program.empty()) {
      failure = QStringLiteral("No player found to enqueue in: set EnqueueCommand in the settings file");
      return false;
    }
    if (!QProcess::startDetached(QString::fromStdString(call.program), ToQStringList(call.arguments))) {
      failure = QStringLiteral("Could not start the player \"%1\": set EnqueueCommand in the settings file")
                    .arg(QString::fromStdString(call.program));
      return false;
    }
  }
  return true;
}

// An empty address gives an empty QUrl. Otherwise the bytes are taken as an already-encoded URL,
// and with strict mode a malformed address yields an invalid QUrl rather than a corrected one.
QUrl LookUpAddress(const Workspace& ws, ListKind list, int row, LookUpKind kind, const Settings& settings) {
  const std::string address = LookUpAddressOfRow(ws, list, row, kind, settings);
  if (address.empty()) return {};
  return QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode);
}

// Returns an empty string when help.html is not a regular file in the data folder, which OpenHelp
// treats as a missing help page.
QString HelpPagePath() {
  const QString path = DataFolder() + QStringLiteral("/help.html");
  return QFileInfo(path).isFile() ? path : QString();
}

bool OpenHelp(QWidget* parent) {
  const QString path = HelpPagePath();
  if (path.isEmpty()) {
    QMessageBox::warning(parent, QStringLiteral("Virelo"),
                         QStringLiteral("The help page is missing: help.html was looked for in %1.\n\n"
                                        "Reinstall Virelo, or set VIRELO_DATA_DIR to the folder that "
                                        "holds help.html.")
                             .arg(QDir::toNativeSeparators(DataFolder())));
    return false;
  }
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
  QMessageBox::warning(parent, QStringLiteral("Virelo"),
                       QStringLiteral("No browser could be started for the help page; open %1 in a browser.")
                           .arg(QDir::toNativeSeparators(path)));
  return false;
}

// The first qualifying path wins. A directory gives its own cleaned absolute path, and an mp3 file
// gives the folder that holds it. Other paths are skipped, and an empty list yields nullopt.
std::optional<std::string> FolderOfPaths(const QStringList& paths) {
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath()).toStdString();
    if (IsMp3File(info)) return info.absolutePath().toStdString();
  }
  return std::nullopt;
}

// Non-local URLs are dropped before the paths are checked, so a drop of only remote links yields
// nullopt.
std::optional<std::string> FolderOfDrop(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  QStringList paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return FolderOfPaths(paths);
}

}  // namespace virelo::ui
