// SPDX-License-Identifier: GPL-3.0-or-later
// Handing files to a player, the look-up address, the help page and dropped folders.
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include "support/temp_dir.h"
#include "ui/data_folder.h"
#include "ui/main_window/app_icon.h"
#include "ui/main_window/external_actions.h"

using virelo::test::MakeFolder;
using virelo::test::TempDir;
using virelo::test::WriteFile;
namespace ui = virelo::ui;

namespace {

// The arguments the fake player was called with, NUL-separated, one call after another;
// nothing while the player has not written yet.
QStringList RecordedWords(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QChar(0), Qt::SkipEmptyParts);
}

QMimeData* DropOf(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

// Points the program at another data folder for the life of the object.
class DataDirOverride {
 public:
  explicit DataDirOverride(const std::string& folder)
      : had_(qEnvironmentVariableIsSet("VIRELO_DATA_DIR")), old_(qgetenv("VIRELO_DATA_DIR")) {
    qputenv("VIRELO_DATA_DIR", QByteArray::fromStdString(folder));
  }
  ~DataDirOverride() {
    if (had_) {
      qputenv("VIRELO_DATA_DIR", old_);
    } else {
      qunsetenv("VIRELO_DATA_DIR");
    }
  }
  DataDirOverride(const DataDirOverride&) = delete;
  DataDirOverride& operator=(const DataDirOverride&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

}  // namespace

class ExternalActionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each file reaches the player as one argument after the command's own words, byte for
  // byte: no shell sees it, so quotes, "$(...)" and a leading "-" stay what they are.
  void enqueuePassesEachPathAsOneArgument() {
    TempDir dir;
    const std::string player = dir / "fake player";
    const std::string record = dir / "argv";
    WriteFile(player, "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> '" + record + "'\n");
    QCOMPARE(chmod(player.c_str(), 0755), 0);
    virelo::Settings settings;
    settings.preferences.enqueueCommand = "\"" + player + "\" --enqueue";
    const std::string tricky = dir / "it's \"loud\" $(touch pwned) `id` &.mp3";
    const std::string dash = "-rf.mp3";

    QString failure;
    QVERIFY(ui::EnqueueFiles(settings, {tricky, dash}, failure));
    QTRY_COMPARE(RecordedWords(record).size(), 6);
    const QStringList words = RecordedWords(record);
    const QList<QStringList> calls{words.mid(0, 3), words.mid(3, 3)};
    const QStringList forTricky{"2", "--enqueue", QString::fromStdString(tricky)};
    const QStringList forDash{"2", "--enqueue", QString::fromStdString(dash)};
    QVERIFY2(calls.contains(forTricky), qPrintable(words.join('|')));
    QVERIFY2(calls.contains(forDash), qPrintable(words.join('|')));
    QVERIFY(!QFile::exists(QString::fromStdString(dir / "pwned")));
  }

  // Without a player the user is told what to do, instead of nothing happening.
  void enqueueWithoutAPlayerSaysSo() {
    TempDir emptyPath;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString(emptyPath.path()));
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", oldPath); });
    virelo::Settings settings;
    settings.preferences.enqueueCommand = "";
    QString failure;
    QVERIFY(!ui::EnqueueFiles(settings, {"/music/a.mp3"}, failure));
    QVERIFY2(failure.contains("No player found") && failure.contains("EnqueueCommand"), qPrintable(failure));

    settings.preferences.enqueueCommand = emptyPath / "missing-player --add";
    failure.clear();
    QVERIFY(!ui::EnqueueFiles(settings, {"/music/a.mp3"}, failure));
    QVERIFY2(failure.contains("missing-player") && failure.contains("EnqueueCommand"), qPrintable(failure));
  }

  // The address a browser gets keeps "&" and "#" of a title inside the query.
  void lookUpAddressKeepsTheTitleInsideTheQuery() {
    virelo::Workspace ws;
    ws.locations.resize(1);
    ws.id3v1Records.resize(1);
    ws.id3v1Rows.push_back(&ws.id3v1Records[0]);
    ws.id3v1Records[0].title = "ac/dc & friends #1";
    ws.fileCount = 1;
    virelo::Settings settings;
    const QUrl url = ui::LookUpAddress(ws, virelo::ListKind::v1, 0, virelo::LookUpKind::title, settings);
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), QStringLiteral("www.allmusic.com"));
    QCOMPARE(url.path(), QStringLiteral("/cg/amg.dll"));
    QVERIFY(!url.hasFragment());
    QCOMPARE(url.query(QUrl::FullyDecoded), QStringLiteral("p=amg&sql=3:Ac/Dc|&|Friends|#1"));
    QCOMPARE(url.query(QUrl::FullyEncoded), QStringLiteral("p=amg&sql=3:Ac%2FDc%7C%26%7CFriends%7C%231"));
  }

  // The help page and the icon come from the data folder: share/virelo beside the
  // program's bin/ folder as installed, or the folder $VIRELO_DATA_DIR names (a program run
  // from its build folder), with the icons in the hicolor folder next to it.
  void helpPageAndIconComeFromTheDataFolder() {
    TempDir dir;
    const std::string data = dir / "share/virelo";
    MakeFolder(data);
    MakeFolder(dir / "share/icons/hicolor/48x48/apps");
    WriteFile(data + "/help.html", std::string("<html></html>"));
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QString::fromStdString(dir / "share/icons/hicolor/48x48/apps/virelo.png")));

    QCOMPARE(ui::DataFolderBeside(QString::fromStdString(dir / "bin")), QString::fromStdString(data));
    const DataDirOverride named(dir / "share/icons/../virelo");
    QCOMPARE(ui::DataFolder(), QString::fromStdString(data));
    QCOMPARE(ui::HelpPagePath(), QString::fromStdString(data + "/help.html"));
    const QIcon icon = ui::ApplicationIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(48, 48).size(), QSize(48, 48));
  }

  // Without its help page the program says what is missing and where it looked, instead
  // of doing nothing.
  void missingHelpPageIsExplained() {
    TempDir dir;
    const std::string data = dir / "empty data";
    MakeFolder(data);
    const DataDirOverride named(data);
    QCOMPARE(ui::HelpPagePath(), QString());
    QString shown;
    QVERIFY(!ui::OpenHelp(shown));
    QVERIFY2(shown.contains(QStringLiteral("help.html")), qPrintable(shown));
    QVERIFY2(shown.contains(QString::fromStdString(data)), qPrintable(shown));
  }

  // A dropped folder is loaded; dropped MP3 files load their folder; anything else is
  // refused.
  void dropGivesTheFolderToLoad() {
    TempDir dir;
    virelo::test::MakeFolder(dir / "album");
    WriteFile(dir / "album/Song.MP3", std::string("x"));
    WriteFile(dir / "notes.txt", std::string("x"));
    const QString album = QString::fromStdString(dir / "album");
    const QUrl folderUrl = QUrl::fromLocalFile(album);
    const QUrl mp3Url = QUrl::fromLocalFile(album + "/Song.MP3");
    const QUrl textUrl = QUrl::fromLocalFile(QString::fromStdString(dir / "notes.txt"));
    const struct {
      QList<QUrl> urls;
      std::optional<std::string> folder;
    } cases[] = {
        {{folderUrl}, dir / "album"},
        {{mp3Url}, dir / "album"},
        {{textUrl, mp3Url}, dir / "album"},
        {{textUrl}, std::nullopt},
        {{QUrl("https://example.org/a.mp3")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
      const std::unique_ptr<QMimeData> data(DropOf(c.urls));
      QCOMPARE(ui::FolderOfDrop(data.get()), c.folder);
    }
    QCOMPARE(ui::FolderOfDrop(nullptr), std::nullopt);
  }
};

QTEST_MAIN(ExternalActionsTest)
#include "external_actions_test.moc"
