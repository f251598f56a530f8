// The profile clean-up under a power cut at any point: every write, sync and removal of
// the real encrypted UserProfiles.db and its journal during a clean-up of three parts
// (the expiry, the deletion of profiles without subscriptions, of unreliable ones), each
// in slices whose pages wait in the engine's cache for the part's commit, is recorded;
// every disk state a cut may
// leave opens with integrity ok and each part whole or absent.
#include "SelfServiceFixture.h"
#include "platform/DateTimes.h"
#include "selfservice/ProfileCleanup.h"
#include "selfservice/SelfServiceClock.h"
#include "support/PowerCut.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace SelfServiceFixture;

namespace {
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0, 0));
constexpr int kEach = 150;  // profiles of each kind

QString Ago(int days) { return SqlDateTime(kNow.addDays(-days)); }

// How many rows of the state match; -1 when the query fails.
qint64 Count(Database& db, const QString& where) {
    bool ok = false;
    const qint64 n = db.SelectValue("SELECT count(*) FROM UserProfiles WHERE " + where, {}, &ok).toLongLong();
    return ok ? n : -1;
}
}  // namespace

class CleanupPowerCutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MailDatabases> databases;

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before the connections open
        databases = std::make_unique<MailDatabases>();
        QVERIFY(databases->Open());
        SelfServiceClock::Set(kNow);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = 1;
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
    }
    void cleanupTestCase() {
        SelfServiceClock::Set(QDateTime());
        databases.reset();
    }

    void everyCutLeavesEachPartWholeOrAbsent() {
        Database& db = App().DBUserProfiles;
        QVERIFY(db.Begin());
        for (int i = 0; i < kEach; ++i) {
            QVERIFY(AddProfile(QString("expired%1@example.org").arg(i), "English",
                               "News,OK," + Ago(50) + "|Sports,OPTIN," + Ago(20) + "|", "OK", 50, Ago(20)));
            QVERIFY(AddProfile(QString("empty%1@example.org").arg(i), "English", "", "OK", 50, Ago(5)));
            QVERIFY(AddProfile(QString("low%1@example.org").arg(i), "English", "News,OK," + Ago(50) + "|", "OK", 3, Ago(50)));
            QVERIFY(AddProfile(QString("kept%1@example.org").arg(i), "English", "News,OK," + Ago(50) + "|", "OK", 50, Ago(50)));
        }
        QVERIFY(db.Commit());
        const QString file = QFileInfo(db.DatabaseFile()).absoluteFilePath();
        const QByteArray key = db.EncryptionKey();
        const DerivedKey derived = db.FileKey();

        PowerCut::Start(QFileInfo(file).absolutePath());
        ProfileCleanupRun run(40);  // several slices a part, all in the part's transaction
        while (run.Step()) QCoreApplication::processEvents();
        PowerCut::Stop();
        QVERIFY(run.Succeeded());
        QCOMPARE(Count(db, "EMailAddress LIKE 'expired%' AND SubscribedLists LIKE '%OPTIN%'"), qint64(0));
        QCOMPARE(Count(db, "EMailAddress LIKE 'empty%' OR EMailAddress LIKE 'low%'"), qint64(0));
        QVERIFY(PowerCut::Syncs() > 0);

        QTemporaryDir work;
        const auto judge = [&](const QString& folder) -> QString {
            Database state;
            const QString path = QDir(folder).filePath(QFileInfo(file).fileName());
            const bool opened = derived.IsValid() ? state.OpenDerived(path, derived) : state.Open(path, key);
            if (!opened) return "does not open: " + state.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(state); !complaint.isEmpty()) return complaint;
            const qint64 pending = Count(state, "EMailAddress LIKE 'expired%' AND SubscribedLists LIKE '%OPTIN%'");
            const qint64 empty = Count(state, "EMailAddress LIKE 'empty%'");
            const qint64 low = Count(state, "EMailAddress LIKE 'low%'");
            const qint64 kept = Count(state, "EMailAddress LIKE 'kept%'");
            const auto wholeOrAbsent = [](qint64 n) { return n == 0 || n == kEach; };
            if (!wholeOrAbsent(pending) || !wholeOrAbsent(empty) || !wholeOrAbsent(low) || kept != kEach)
                return QString("mixed: %1 pending, %2 empty, %3 low, %4 kept").arg(pending).arg(empty).arg(low).arg(kept);
            return {};
        };
        const PowerCut::Outcome outcome = PowerCut::States(work.path(), judge, 160);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(outcome.states > 100);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
    }
};

QTEST_GUILESS_MAIN(CleanupPowerCutTest)
#include "cleanup_power_cut_test.moc"
