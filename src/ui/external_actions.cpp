#include "ui/external_actions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>

#include "operations/enqueue_command.h"

#ifndef VIRELO_HELP_INSTALLED_PATH
#define VIRELO_HELP_INSTALLED_PATH ""
#endif
#ifndef VIRELO_HELP_SOURCE_PATH
#define VIRELO_HELP_SOURCE_PATH ""
#endif

namespace virelo::ui {

namespace {

QStringList ToQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << QString::fromStdString(word);
  return list;
}

std::string EnqueueCommandOf(const Settings& settings) {
  const std::string& command = settings.preferences.enqueueCommand;
  // A player installed after the settings file was written is found this way too.
  return SplitCommandWords(command).empty() ? DefaultEnqueueCommand() : command;
}

bool IsMp3File(const QFileInfo& info) {
  return info.isFile() && info.suffix().compare(QStringLiteral("mp3"), Qt::CaseInsensitive) == 0;
}

}  // namespace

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

QUrl LookUpAddress(const Workspace& ws, ListKind list, int row, LookUpKind kind, const Settings& settings) {
  const std::string address = LookUpAddressOfRow(ws, list, row, kind, settings);
  if (address.empty()) return {};
  return QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode);
}

QString HelpPagePath() {
  const QString candidates[] = {
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/virelo/help.html"),
      QStringLiteral(VIRELO_HELP_INSTALLED_PATH),
      QStringLiteral(VIRELO_HELP_SOURCE_PATH),
  };
  for (const QString& candidate : candidates) {
    if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
  }
  return {};
}

bool OpenHelp() {
  const QString path = HelpPagePath();
  if (path.isEmpty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

std::optional<std::string> FolderOfPaths(const QStringList& paths) {
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath()).toStdString();
    if (IsMp3File(info)) return info.absolutePath().toStdString();
  }
  return std::nullopt;
}

std::optional<std::string> FolderOfDrop(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  QStringList paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return FolderOfPaths(paths);
}

}  // namespace virelo::ui
