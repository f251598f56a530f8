// Files the program writes are for their owner only: the process's file mask as the
// program sets it at start-up, and the files saved through the storage functions.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "platform/FilePermissions.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/HealthReport.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/SettingsExchange.h"
#include "support/TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
int Mode(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

bool SetMode(const QString& path, int mode) { return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0; }

// "path: mode" for every entry below root whose mode is not 0700 (folder) or 0600 (file).
QStringList Exposed(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isSymLink()) continue;
        if (Mode(path) != (it.fileInfo().isDir() ? 0700 : 0600)) out << path + ": " + QString::number(Mode(path), 8);
    }
    return out;
}
}  // namespace

class FileModesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // As the program does first thing at start-up.
        FilePermissions::RestrictNewFiles();
    }

    void cleanup() {
        for (Database* db : App().AllDatabases()) db->Close();
    }

    // Settings, logs, data files, a backup, a saved report, the settings export and the
    // sheet, also where the report, export and sheet replace older files readable by all.
    void everythingWrittenIsOwnerOnly() {
        TestHome home;
        QVERIFY(MyLog::Rotate());
        App().ConfigDetails = BuildConfiguration("english");
        QVERIFY(MyIdentity::DatabaseCreate());
        QVERIFY(QDir().mkpath(Paths::Backups()));
        App().DatabaseKey = "k";
        for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
            QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), App().DatabaseKey));
            QVERIFY(DatabaseSchema::Connection(file).Open(DatabaseSchema::FilePath(file.fileName), App().DatabaseKey));
        }
        QVERIFY(BackupAsAtQuit(true));
        QVERIFY(QFile::exists(BackupFilePath("UserProfiles.db", 1)));

        const QString saved = home.File("Saved");
        QVERIFY(QDir().mkpath(saved));
        for (const char* name : {"Ondr.SystemData.txt", "Ondr.AppSettings.db"}) {
            QVERIFY(WriteTextFile(saved + '/' + name, "older"));
            QVERIFY(SetMode(saved + '/' + name, 0644));
        }
        QVERIFY(HealthReport::WriteUtf8TextFile(saved + "/Ondr.SystemData.txt", "report"));
        QVERIFY(HealthReport::WriteUtf8TextFile(saved + "/Ondr.AppLog.txt", "log copy"));
        QVERIFY(SettingsExchange::ExportConfigurationTo(saved + "/Ondr.AppSettings.db"));
        QVERIFY(SettingsExchange::SaveConfigurationSheetTo(saved + "/Ondr.Configuration.txt", "sheet"));
        QCOMPARE(ReadTextFile(saved + "/Ondr.SystemData.txt"), QString("report"));
        QVERIFY(SettingsExchange::PassesAuthenticityCheck(saved + "/Ondr.AppSettings.db"));

        QCOMPARE(QDir(saved).count(), 4u + 2u);  // with "." and ".."
        QCOMPARE(Exposed(home.Path()), QStringList());
    }

    // An older installation: folders and files readable by all are mended; a link and
    // what it points to outside are left alone.
    void olderTreeIsMended() {
        TestHome home;
        QTemporaryDir outside;
        const QString foreign = outside.filePath("foreign.txt");
        QVERIFY(WriteTextFile(foreign, "x"));
        QVERIFY(SetMode(foreign, 0644));
        QVERIFY(WriteTextFile(home.File("System/AppSettings.db"), "x"));
        QVERIFY(WriteTextFile(home.File("Workspace/Databases/Backups/.hidden"), "x"));
        QVERIFY(QFile::link(foreign, home.File("Workspace/link.txt")));
        for (const char* folder : {"", "System", "Workspace", "Workspace/Databases", "Workspace/Databases/Backups"})
            QVERIFY(SetMode(home.File(folder), 0755));
        QVERIFY(SetMode(home.File("System/AppSettings.db"), 0644));
        QVERIFY(SetMode(home.File("Workspace/Databases/Backups/.hidden"), 0666));

        QCOMPARE(FilePermissions::MakeTreeOwnerOnly(home.Path()), 0);
        QCOMPARE(Mode(home.Path()), 0700);
        QCOMPARE(Exposed(home.Path()), QStringList());
        QCOMPARE(Mode(foreign), 0644);
        QVERIFY(QFileInfo(home.File("Workspace/link.txt")).isSymLink());
    }
};

QTEST_GUILESS_MAIN(FileModesTest)
#include "file_modes_test.moc"
