// The backup as the quit makes it, under a power cut at any point, on the seven real
// encrypted data files with three generations: each file analysed and compacted into its
// copy aside, the copy sent to the disk in pieces and flushed, then the generations
// rotated and the settings saved. A third of the profiles' rows (in one stretch) are
// deleted first, so that the profiles' file has pages free and its compaction is in the
// sweep (the file shortened once its journal is gone). Every change below the base folder
// is recorded (the engine's writes and syncs, every name made, renamed and removed, every
// flush of a file or a folder), and every disk state a cut may leave gets the next start's
// recovery. Then every data file is whole and holds its rows, the generations are one set
// (the three made before, or the new copies as the newest and the two newest of those), and
// no partial copy or rotation journal is left.
#include "PasswordChangeFixture.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseBackup.h"
#include "storage/PasswordChangeRecovery.h"
#include "support/CrashRuns.h"
#include "support/PowerCut.h"
#include "support/TestHome.h"

#include <QDir>
#include <QThread>
#include <QtTest>

namespace {
// Cut points of the backup, each giving six states: the points just before and after every
// sync and every change of a name first, a share of the writes between.
constexpr int kCutPoints = 90;

// What is wrong with the files below ONDRELO_HOME once the next start's recovery has run
// on them after the backup was cut off (empty: nothing); rotated tells whether the new
// copies took their places.
QString StateAfterTheStart(const Template& from, bool* rotated) {
    PasswordChangeRecovery::RecoverAtStartup();
    PasswordChangeRecovery::PlaceRekeyedGenerations(from.key);
    QStringList wrong;
    if (!NoJournalLeft()) wrong << QStringLiteral("a journal of a rotation is left");
    const Rows files = Fingerprints(from.key);
    if (files != from.rows)
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (it.value() != from.rows.value(it.key())) wrong << it.key() + QStringLiteral(" reads ") + it.value();
    // The engine finds each data file whole (the compacted profiles' file included).
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        Database db;
        const QString path = DataFile(name);
        if (!db.OpenDerived(path, DerivedKeys::For(from.key, DerivedKeys::FileSalt(path))))
            wrong << name + QStringLiteral(" does not open");
        else if (const QString integrity = PowerCut::IntegrityComplaint(db); !integrity.isEmpty())
            wrong << name + u' ' + integrity;
    }
    if (const QString generations = GenerationsComplaint(from, from.key); !generations.isEmpty()) wrong << generations;
    *rotated = Fingerprints(from.key, 1) == from.rows;
    const QStringList leftovers = QDir(Paths::Backups())
                                      .entryList({QStringLiteral("*.backup-new*"), QStringLiteral("*.old")}, QDir::Files);
    if (!leftovers.isEmpty()) wrong << QStringLiteral("left over: ") + leftovers.join(u' ');
    return wrong.join(QStringLiteral("; "));
}

void CloseAll() {
    for (Database* db : App().AllDatabases()) db->Close();
}
}  // namespace

class BackupPowerCutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cutQuitBackupKeepsGenerationsWhole();

private:
    Template m_base;  // the seven files with filler rows and three generations, built-in key
};

void BackupPowerCutTest::initTestCase() {
    PowerCut::Install();  // before the connections open
    const QString made = MakeBuiltinKeyTemplate(m_base);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    {
        // Deleted rows leave their pages free: at a tenth or more, the quit compacts the file.
        Database profiles;
        QVERIFY(profiles.Open(DataFile(QStringLiteral("UserProfiles.db")), m_base.key));
        QVERIFY(profiles.Exec(QStringLiteral("DELETE FROM Filler WHERE Id >= 500 AND Id < 1000")));
        const qint64 free = profiles.SelectValue(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        const qint64 pages = profiles.SelectValue(QStringLiteral("PRAGMA page_count")).toLongLong();
        QVERIFY2(free * 10 >= pages, qPrintable(QStringLiteral("%1 of %2 pages free").arg(free).arg(pages)));
    }
    m_base.rows = Fingerprints(m_base.key);
    CloseAll();
    qunsetenv("ONDRELO_HOME");
}

void BackupPowerCutTest::cutQuitBackupKeepsGenerationsWhole() {
    TestHome home;
    CopyFolder(m_base.dir.path(), home.Path());
    const qint64 uncompacted = QFileInfo(DataFile(QStringLiteral("UserProfiles.db"))).size();
    QVERIFY(OpenConnections(m_base.key));
    DatabaseBackupRun run(true);
    run.SetCompactAside(true);
    run.SetWaitsAside(true);
    PowerCut::StartTree(home.Path());
    while (run.Step()) QThread::usleep(200);  // outside an event loop nothing rests between the steps
    PowerCut::Stop();
    QVERIFY(run.Made());
    CloseAll();
    // The profiles' file was compacted in the recording.
    QVERIFY(QFileInfo(DataFile(QStringLiteral("UserProfiles.db"))).size() < uncompacted);
    const QString unseen = PowerCut::TreeComplaint();
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen));
    QVERIFY(PowerCut::Syncs() > 0);
    // The backup as it ended, for a control: the new copies are the newest generation.
    bool rotated = false;
    const QString atTheEnd = StateAfterTheStart(m_base, &rotated);
    QVERIFY2(atTheEnd.isEmpty(), qPrintable(atTheEnd));
    QVERIFY(rotated);

    const PowerCut::HomeOutcome outcome = PowerCut::StatesAsHome(
        home.Path(), [&](bool* newest) { return StateAfterTheStart(m_base, newest); }, kCutPoints,
        "kept the generations before", "with the new copies in place");
    QVERIFY(outcome.states > 300);
    // Both ends are reached: a cut before the rotation keeps the generations as they were,
    // one after it finds the new copies in place.
    QVERIFY(outcome.before > 0 && outcome.after > 0);
    QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BackupPowerCutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "backup_power_cut_test.moc"
