// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/external_actions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "operations/enqueue_command.h"
#include "platform/file_system.h"
#include "ui/data_folder.h"

namespace virelo::ui {

namespace {

// Longest wait for xdg-mime's answer, in milliseconds; past it the query is killed and the type
// counts as having a program.
constexpr int kQueryTimeoutMs = 5000;

// Converts each word from UTF-8, keeping their order.
QStringList ToQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << QString::fromStdString(word);
  return list;
}

// Any setting that splits into no words falls back to DefaultEnqueueCommand(); the fallback is not
// written back into the settings.
std::string EnqueueCommandOf(const Settings& settings) {
  const std::string& command = settings.preferences.enqueueCommand;
  // A player installed after the settings file was written is found this way too.
  return SplitCommandWords(command).empty() ? DefaultEnqueueCommand() : command;
}

// Asks xdg-mime for the program set for a type. True when one is set, and also when that
// cannot be told (no xdg-mime, or it failed): then opening the file says what happens.
bool HasDefaultProgram(const QMimeType& type) {
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  // Without xdg-mime, or for a type the MIME database could not name, there is nothing to ask, so
  // the answer counts as yes.
  if (xdgMime.isEmpty() || !type.isValid()) return true;
  QProcess query;
  query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
  // A query that hangs is killed and then waited for again so the process is reaped; the unknown
  // answer counts as yes.
  if (!query.waitForFinished(kQueryTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return true;
  }
  // A crash or a non-zero exit leaves the answer unknown, which counts as yes too.
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return true;
  // Only an empty answer after trimming means that no program is set for the type.
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

// The command is worked out once for all files; each file gets its own process, and the first
// failure stops the loop after the earlier files have already been handed over. An empty list
// returns true without looking for a player.
bool EnqueueFiles(const Settings& settings, const std::vector<std::string>& paths, QString& failure) {
  const std::string command = EnqueueCommandOf(settings);
  for (const std::string& path : paths) {
    const ProgramCall call = EnqueueCall(command, path);
    // An empty program means EnqueueCall found no player to run for this command.
    if (call.program.empty()) {
      failure = QStringLiteral("No player found to enqueue in: set EnqueueCommand in the settings file");
      return false;
    }
    // startDetached does not wait for the player, so a player that starts and then fails still
    // counts as success.
    if (!QProcess::startDetached(QString::fromStdString(call.program), ToQStringList(call.arguments))) {
      failure = QStringLiteral("Could not start the player \"%1\": set EnqueueCommand in the settings file")
                    .arg(QString::fromStdString(call.program));
      return false;
    }
  }
  return true;
}

// StrictMode makes fromEncoded report a malformed address as an invalid QUrl instead of repairing
// it as the tolerant mode would.
QUrl LookUpAddress(const Workspace& ws, ListKind list, int row, LookUpKind kind, const Settings& settings) {
  const std::string address = LookUpAddressOfRow(ws, list, row, kind, settings);
  // An empty address gives a default-constructed, empty QUrl.
  if (address.empty()) return {};
  return QUrl::fromEncoded(QByteArray::fromStdString(address), QUrl::StrictMode);
}

QString HelpPagePath() {
  // Only a regular file counts; a folder named help.html also gives an empty string.
  const QString path = DataFolder() + QStringLiteral("/help.html");
  return QFileInfo(path).isFile() ? path : QString();
}

bool OpenWithDesktop(const QString& path, QString& failure) {
  // Checked first, since a list row can outlive its file.
  if (!QFileInfo(path).isFile()) {
    failure = QStringLiteral("the file \"%1\" does not exist any more").arg(path);
    return false;
  }
  // The type is judged by the MIME database; it picks the program to check for and is named in
  // both failure texts.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
  if (!HasDefaultProgram(type)) {
    failure = QStringLiteral("no program is set to open %1 files (%2). Choose one in the desktop's settings "
                             "for default applications.")
                  .arg(type.comment(), type.name());
    return false;
  }
  // openUrl's false does not say why; the presence of xdg-open is checked afterwards only to
  // choose the message.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
  failure = QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()
                ? QStringLiteral("the desktop has no program that opens files: xdg-open is missing "
                                 "(Debian package xdg-utils).")
                : QStringLiteral("the desktop could not start a program for %1 files (%2).").arg(type.comment(), type.name());
  return false;
}

bool OpenHelpPage(const QString& path, QString& failure) {
  // The message names the data folder, where HelpPagePath looks, whatever folder `path` came from.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    failure = QStringLiteral("Cannot show the help: the help page is missing: help.html was looked for in %1. "
                             "Reinstall Virelo, or set VIRELO_DATA_DIR to the folder that holds help.html.")
                  .arg(QDir::toNativeSeparators(DataFolder()));
    return false;
  }
  QString why;
  if (OpenWithDesktop(path, why)) return true;
  // OpenWithDesktop's reason has no "Cannot ..." lead of its own, so it is wrapped here with the
  // page's path.
  failure = QStringLiteral("Cannot show the help page %1: %2").arg(path, why);
  return false;
}

// An empty path from HelpPagePath ends in the missing-page message of OpenHelpPage.
bool OpenHelp(QString& failure) { return OpenHelpPage(HelpPagePath(), failure); }

// Paths are tried in order and the first existing folder or MP3 file decides; files of other types
// and missing paths are skipped, so ["a.txt", "/m/x.mp3"] gives "/m".
std::optional<std::string> FolderOfPaths(const QStringList& paths) {
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath()).toStdString();
    // HasMp3Extension judges the file by its name only.
    if (info.isFile() && HasMp3Extension(path.toStdString())) return info.absolutePath().toStdString();
  }
  return std::nullopt;
}

std::optional<std::string> FolderOfDrop(const QMimeData* data) {
  // A null pointer or a drop without URLs gives nothing.
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  QStringList paths;
  for (const QUrl& url : data->urls()) {
    // Non-local URLs are dropped; the local paths that remain follow FolderOfPaths's rule.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return FolderOfPaths(paths);
}

}  // namespace virelo::ui
