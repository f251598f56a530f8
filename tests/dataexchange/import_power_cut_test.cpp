// The import under a power cut at any point: every write, sync and removal of the real
// encrypted UserProfiles.db and its journal during an import that adds new profiles and
// rewrites stored ones, its pages flushed in many pieces before the commit, is recorded;
// every disk state a cut may leave opens with integrity ok and the import whole or absent.
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/ImportRun.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "support/PowerCut.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kStored = 400;
constexpr int kNew = 400;

QString ProfilesPath() { return Paths::Databases() + QStringLiteral("/UserProfiles.db"); }

qint64 Count(Database& db, const QString& where) {
    bool ok = false;
    const qint64 n = db.SelectValue("SELECT count(*) FROM UserProfiles WHERE " + where, {}, &ok).toLongLong();
    return ok ? n : -1;
}
}  // namespace

class ImportPowerCutTest : public QObject {
    Q_OBJECT
    TestHome m_home;

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before the connections open
        QVERIFY(QDir().mkpath(Paths::Databases()));
        QVERIFY(QDir().mkpath(Paths::System()));
        App().DatabaseKey = BuiltinKey();
        // No backup before the import: only the import's own writes are recorded.
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), ProfilesPath(), BuiltinKey()));
        QVERIFY(App().DBUserProfiles.Open(ProfilesPath(), BuiltinKey()));
    }

    void everyCutLeavesTheImportWholeOrAbsent() {
        Database& db = App().DBUserProfiles;
        QByteArray stored, imported;
        for (int i = 0; i < kStored; ++i) {
            stored += "s" + QByteArray::number(i) + "@example.org\tMs\tAnn\tOld\n";
            imported += "s" + QByteArray::number(i) + "@example.org\tMs\tAnn\tNew\n";
        }
        for (int i = 0; i < kNew; ++i) imported += "n" + QByteArray::number(i) + "@example.org\tMr\tBen\tNew\n";
        const auto runImport = [&](const QByteArray& bytes, const QString& name) {
            const QString file = m_home.File(name);
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
            out.close();
            auto progress = std::make_shared<DataExchangeProgress>();
            progress->status = EngineStatus::ChoosingImportFile;
            ImportRun run(progress, file, {ImportTask::UpdateAllFields, QStringLiteral("News"), QStringLiteral("English"), false});
            while (run.Step()) QCoreApplication::processEvents();
            return progress->status == EngineStatus::Finished;
        };
        QVERIFY(runImport(stored, "stored.txt"));
        QCOMPARE(Count(db, "LastName = 'Old'"), qint64(kStored));
        const qint64 before = Count(db, "1");  // the new file's own profiles too

        ImportRun::StepBudgetMs = 0;
        ImportRun::RowsPerFlush = 40;
        PowerCut::Start(Paths::Databases());
        QVERIFY(runImport(imported, "imported.txt"));
        PowerCut::Stop();
        ImportRun::StepBudgetMs = 8;
        ImportRun::RowsPerFlush = 2000;
        QCOMPARE(Count(db, "LastName = 'New'"), qint64(kStored + kNew));
        QVERIFY(PowerCut::Syncs() > 0);

        QTemporaryDir work;
        const auto judge = [before](const QString& folder) -> QString {
            Database state;
            if (!state.Open(QDir(folder).filePath("UserProfiles.db"), BuiltinKey()))
                return "does not open: " + state.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(state); !complaint.isEmpty()) return complaint;
            const qint64 all = Count(state, "1");
            const qint64 old = Count(state, "LastName = 'Old'");
            const bool absent = all == before && old == kStored;
            const bool whole = all == before + kNew && old == 0;
            if (!absent && !whole) return QString("mixed: %1 profiles, %2 old").arg(all).arg(old);
            return {};
        };
        const PowerCut::Outcome outcome = PowerCut::States(work.path(), judge, 160);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(outcome.states > 100);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
    }
};

QTEST_GUILESS_MAIN(ImportPowerCutTest)
#include "import_power_cut_test.moc"
