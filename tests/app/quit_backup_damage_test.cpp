// A data file with 4 KB of zeros over pages that the start does not read, then a quit with
// a backup due, as the program makes it (its window, the compaction and the check aside):
// the file's damage fails its backup. No generation is replaced, the log and the note name
// the file and the cause and say that the generations were kept, and nothing says that the
// backup succeeded. Each of the seven files in turn.
#include "app/QuitBackup.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "support/FilledProfiles.h"
#include "support/FirstStartFiles.h"
#include "support/NoteAnswerer.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QtTest>

class QuitBackupDamageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedFileKeepsTheGenerations_data();
    void damagedFileKeepsTheGenerations();
};

namespace {
const QString kDatabases = QStringLiteral("Workspace/Databases/");
const QString kSuccess = QStringLiteral("Internal database backup successfully completed.");

bool BackupAtNextQuit() {
    App().ConfigDetails.remove(QStringLiteral("LastDatabaseBackup"));
    return true;
}

void CloseAll() {
    for (Database* db : App().AllDatabases()) db->Close();
}

QByteArray Digest(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray("missing");
}

// 4 KB of zeros from the start of the page (at most up to the file's end).
bool WriteZeros(const QString& path, qint64 page, qint64 pageSize) {
    QFile file(path);
    const qint64 offset = std::min((page - 1) * pageSize, file.size() - 4096);
    return offset >= pageSize && file.open(QIODevice::ReadWrite) && file.seek(offset) &&
           file.write(QByteArray(4096, '\0')) == 4096;
}

// Zeros over pages that the start's check of the file does not read (it opens the file and
// reads a row of each table) while the engine's check finds them, found on a copy from the
// end; in a small file that the start reads whole, over its last index. The page, or 0.
qint64 PlantZeros(const QString& path, const QStringList& tables) {
    qint64 pageSize = 0, lastIndex = 0;
    {
        Database db;
        if (!db.Open(path, BuiltinKey())) return 0;
        pageSize = db.SelectValue(QStringLiteral("PRAGMA page_size")).toLongLong();
        lastIndex =
            db.SelectValue(QStringLiteral("SELECT max(rootpage) FROM sqlite_master WHERE type = 'index'")).toLongLong();
    }
    if (pageSize <= 0) return 0;
    const QString trial = path + QStringLiteral(".trial");
    qint64 page = QFileInfo(path).size() / pageSize;
    for (; page >= 2; --page) {
        QFile::remove(trial);
        if (!QFile::copy(path, trial) || !WriteZeros(trial, page, pageSize)) return 0;
        if (!DatabaseKeyCheck::CheckFile(trial, BuiltinKey(), tables).Good()) continue;
        Database db;
        if (db.Open(trial, BuiltinKey()) && !DatabaseKeyCheck::EngineCheck(db).isEmpty()) break;
    }
    QFile::remove(trial);
    if (page < 2) page = std::max<qint64>(2, lastIndex);
    return WriteZeros(path, page, pageSize) ? page : 0;
}

}  // namespace

void QuitBackupDamageTest::damagedFileKeepsTheGenerations_data() {
    QTest::addColumn<QString>("file");
    for (const QString& file : DatabaseKeyCheck::DataFileNames()) QTest::newRow(qPrintable(file)) << file;
}

void QuitBackupDamageTest::damagedFileKeepsTheGenerations() {
    QFETCH(QString, file);
    TestHome home;
    QVERIFY(FirstStartFiles());
    QVERIFY(FillProfiles(home.File(kDatabases + "UserProfiles.db"), 3000));
    // Every file gets pages beyond the few that the start reads.
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        Database db;
        QVERIFY(db.Open(home.File(kDatabases + name), BuiltinKey()));
        QVERIFY(db.Exec("CREATE TABLE Filler (Text TEXT)"));
        for (int i = 0; i < 40; ++i) QVERIFY(db.Exec("INSERT INTO Filler VALUES (?)", {QString(300, QChar(u'a' + i % 26))}));
    }
    // A first quit makes the generation that must stay.
    QVERIFY(StartupTasks::ConnectDatabases());
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(BackupAtNextQuit());
    QVERIFY(QuitBackup::Run({}));
    CloseAll();
    QMap<QString, QByteArray> generations;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation)
            generations.insert(BackupFilePath(name, generation), Digest(BackupFilePath(name, generation)));

    const QString path = home.File(kDatabases + file);
    const qint64 page = PlantZeros(path, DatabaseSchema::Find(file)->tables);
    QVERIFY(page > 0);
    {
        Database damaged;
        QVERIFY2(damaged.Open(path, BuiltinKey()), qPrintable(damaged.ErrorMessage()));
        QVERIFY(!DatabaseKeyCheck::EngineCheck(damaged).isEmpty());
    }
    const qsizetype logBefore = ReadTextFile(home.File("System/AppLog.dat")).size();

    // The next start may or may not see it; the quit's backup must.
    (void)StartupTasks::ConnectDatabases();
    QVERIFY(BackupAtNextQuit());
    NoteAnswerer notes;
    QVERIFY(!QuitBackup::Run({}));
    CloseAll();

    for (auto it = generations.cbegin(); it != generations.cend(); ++it)
        QVERIFY2(Digest(it.key()) == it.value(), qPrintable(it.key() + " changed"));
    QVERIFY(!QFile::exists(BackupFilePath(file, 2)));
    const QString log = ReadTextFile(home.File("System/AppLog.dat")).mid(logBefore);
    QVERIFY2(!log.contains(kSuccess), qPrintable(log));
    const QStringList errors = log.split(u'\n').filter(" | Error | BackupDatabases: ");
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(" " + file + " ") || errors.first().contains(" " + file + ";"),
             qPrintable(errors.first()));
    QVERIFY2(errors.first().contains("The backup generations were kept as they were."), qPrintable(errors.first()));
    // The note names the file and the cause.
    QCOMPARE(notes.headlines, QStringList{WQuitBackup::SayInUseHeadline()});
    const QString note = notes.messages.value(0);
    QVERIFY2(note.contains(file) && note.contains("earlier backups were kept") && !note.contains("%"),
             qPrintable(note));
}

QTEST_MAIN(QuitBackupDamageTest)
#include "quit_backup_damage_test.moc"
