// The profile clean-up after a self-service run, with entry dates set against the
// self-service clock: the stored profiles afterwards and the log line.
#include "SelfServiceFixture.h"
#include "support/LockProbe.h"
#include "support/PowerCut.h"
#include "support/SyncWatch.h"
#include "selfservice/ProfileCleanup.h"
#include "platform/DateTimes.h"
#include "selfservice/SelfServiceClock.h"
#include "storage/MyLog.h"
#include "support/ProfileRowsByHand.h"

#include <QtTest>

using namespace SelfServiceFixture;

namespace {
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0, 0));
const QString kNowText = "2026-03-10 12:00:00";
const QString kSuccess =
    "User profile database successfully cleaned up (part of self-service remote user management).";

QString Ago(int days, int seconds = 0) { return SqlDateTime(kNow.addDays(-days).addSecs(-seconds)); }

QString Stored(const QString& address, const char* column) {
    return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT %1 FROM UserProfiles WHERE EMailAddress = ?")
                                                .arg(QLatin1String(column)),
                                            {address})
        .toString();
}
bool Exists(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = ?", {address})
               .toInt() == 1;
}
QString Log() { return ReadTextFile(MyLog::LogFilePath(0)); }

// One profile of each kind the clean-up tells apart: name, subscriptions, status,
// quality, last change.
struct Kind {
    const char* address;
    QString lists;
    const char* status;
    int quality;
    QString updated;
};
QList<Kind> Kinds() {
    return {
        {"optin-old@example.org", "News,OPTIN," + Ago(8) + "|Art,OK," + Ago(50) + "|", "OK", 50, Ago(8)},
        {"optout-old@example.org", "News,OPTOUT," + Ago(8) + "|", "OK", 50, Ago(8)},
        {"optin-new@example.org", "News,OPTIN," + Ago(6) + "|", "OK", 50, Ago(6)},
        {"optin-blocked@example.org", "News,OPTIN," + Ago(8) + "|", "BLOCKED", 50, Ago(8)},
        {"ok@example.org", "News,OK," + Ago(50) + "|", "OK", 50, Ago(50)},
        {"empty-old@example.org", "", "OK", 50, Ago(2)},
        {"empty-new@example.org", "", "OK", 50, Ago(0, 60)},
        {"empty-blocked@example.org", "", "BLOCKED", 50, Ago(2)},
        {"low@example.org", "News,OK," + Ago(50) + "|", "OK", 9, Ago(50)},
        {"low-blocked@example.org", "News,OK," + Ago(50) + "|", "BLOCKED", 0, Ago(50)},
        {"low-empty-old@example.org", "", "OK", 3, Ago(3)},
        {"ten@example.org", "News,OK," + Ago(50) + "|", "OK", 10, Ago(50)},
    };
}
bool AddKinds() {
    for (const Kind& kind : Kinds())
        if (!AddProfile(kind.address, "English", kind.lists, kind.status, kind.quality, kind.updated)) return false;
    return true;
}

// The profiles anew: one of each kind and seven more with a request to expire.
bool FillWithRequests(Database& db) {
    if (!ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles") || !AddKinds()) return false;
    for (int i = 0; i < 7; ++i)
        if (!AddProfile(QStringLiteral("wait%1@example.org").arg(i), "English", "News,OPTIN," + Ago(20) + "|"))
            return false;
    return true;
}

// Every profile as "address subscriptions update-date", in address order.
QStringList Profiles(Database& db) {
    QStringList out;
    for (const DatabaseRow& row :
         db.Select("SELECT EMailAddress, SubscribedLists, UpdateDate FROM UserProfiles ORDER BY EMailAddress"))
        out << row.Text("EMailAddress") + u' ' + row.Text("SubscribedLists") + u' ' + row.Text("UpdateDate");
    return out;
}

// The profiles of FillWithRequests before and after a whole clean-up of them; filled
// anew afterwards, as they were before it.
bool CleanupOfRequests(Database& db, QStringList* before, QStringList* after) {
    if (!FillWithRequests(db)) return false;
    *before = Profiles(db);
    if (!ProfileCleanupRun().RunToEnd()) return false;
    *after = Profiles(db);
    return *before != *after && FillWithRequests(db);
}

QSet<QString> Addresses(const QStringList& profiles) {
    QSet<QString> out;
    for (const QString& row : profiles) out.insert(row.section(u' ', 0, 0));
    return out;
}

// Steps a clean-up as its thread does, giving the event loop a turn between steps.
void StepToEnd(ProfileCleanupRun& run) {
    while (run.Step()) QCoreApplication::processEvents();
}
}  // namespace

class CleanupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MailDatabases> databases;

private Q_SLOTS:
    void init() {
        SyncWatch::Install();  // before the connections open
        PowerCut::Install();   // for its planted faults
        databases = std::make_unique<MailDatabases>();
        QVERIFY(databases->Open());
        QVERIFY(MyLog::Rotate());
        SelfServiceClock::Set(kNow);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = 1;
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = true;
        App().ConfigDetails["DeleteUnreliableUsers"] = false;
    }
    void cleanup() {
        SelfServiceClock::Set(QDateTime());
        databases.reset();
    }

    void Expiry_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");  // "=" for unchanged (UpdateDate kept)
        QTest::newRow("opt-in 8 days, period 7") << 1 << "News,OK," + Ago(100) + "|Sports,OPTIN," + Ago(8) + "|Old,OK," + Ago(9) + "|"
                                                 << "News,OK," + Ago(100) + "|Old,OK," + Ago(9) + "|";
        QTest::newRow("opt-in 6 days, period 7") << 1 << "Sports,OPTIN," + Ago(6) + "|" << "=";
        QTest::newRow("opt-out 31 days, period 30") << 3 << "A,OK," + Ago(40) + "|News,OPTOUT," + Ago(31) + "|"
                                                    << "A,OK," + Ago(40) + "|News,OK," + kNowText + "|";
        QTest::newRow("exactly 3 days") << 0 << "News,OPTIN," + Ago(3) + "|" << "=";
        QTest::newRow("3 days and a second") << 0 << "News,OPTIN," + Ago(3, 1) + "|" << "";
        QTest::newRow("order, duplicates and odd segments kept")
            << 1 << "Z,OK," + Ago(1) + "|odd|News,OPTIN," + Ago(20) + "|A,OPTOUT," + Ago(20) + "|Z,OK," + Ago(2) + "|"
            << "Z,OK," + Ago(1) + "|odd|A,OK," + kNowText + "|Z,OK," + Ago(2) + "|";
        // A period the choice does not know reads as its default, 7 days.
        QTest::newRow("unknown period reads as 7 days")
            << 7 << "News,OPTIN," + Ago(300) + "|Sports,OPTIN," + Ago(6) + "|" << "Sports,OPTIN," + Ago(6) + "|";
        QTest::newRow("negative period reads as 7 days") << -1 << "News,OPTIN," + Ago(8) + "|" << "";
    }

    void Expiry() {
        QFETCH(int, period);
        QFETCH(QString, before);
        QFETCH(QString, after);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = period;
        QVERIFY(AddProfile("p@example.org", "English", before));
        QVERIFY(AddProfile("q@example.org", "English", "Q,OK," + Ago(1) + "|"));
        QVERIFY(ProfileCleanupRun().RunToEnd());
        QCOMPARE(Stored("p@example.org", "SubscribedLists"), after == u"=" ? before : after);
        QCOMPARE(Stored("p@example.org", "UpdateDate"), after == u"=" ? QString("2024-05-06 07:08:09") : kNowText);
        QCOMPARE(Stored("q@example.org", "UpdateDate"), QString("2024-05-06 07:08:09"));
        QVERIFY(Log().contains(kSuccess));
        QVERIFY(!Log().contains("Warning"));
    }

    void Deletions() {
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        QVERIFY(AddProfile("empty-old@example.org", "English", "", "OK", 50, Ago(2)));
        QVERIFY(AddProfile("empty-new@example.org", "English", "", "OK", 50, Ago(0, 3600)));
        QVERIFY(AddProfile("empty-blocked@example.org", "English", "", "BLOCKED", 50, Ago(2)));
        QVERIFY(AddProfile("expired-only@example.org", "English", "News,OPTIN," + Ago(30) + "|", "OK", 50, Ago(30)));
        QVERIFY(AddProfile("q9@example.org", "English", "News,OK," + Ago(1) + "|", "OK", 9));
        QVERIFY(AddProfile("q10@example.org", "English", "News,OK," + Ago(1) + "|", "OK", 10));
        QVERIFY(AddProfile("q0-blocked@example.org", "English", "News,OK," + Ago(1) + "|", "BLOCKED", 0));
        QVERIFY(ProfileCleanupRun().RunToEnd());
        QVERIFY(!Exists("empty-old@example.org"));
        QVERIFY(Exists("empty-new@example.org"));
        QVERIFY(Exists("empty-blocked@example.org"));
        QVERIFY(Exists("expired-only@example.org"));  // emptied now: not a day old
        QCOMPARE(Stored("expired-only@example.org", "SubscribedLists"), QString());
        QVERIFY(!Exists("q9@example.org"));
        QVERIFY(Exists("q10@example.org"));
        QVERIFY(Exists("q0-blocked@example.org"));
        QVERIFY(Log().contains("Info | " + kSuccess));
    }

    // Each kind of profile under each pair of deletion settings: what stays and how.
    void KindsBySettings_data() {
        QTest::addColumn<bool>("keepWithoutLists");
        QTest::addColumn<bool>("deleteUnreliable");
        QTest::newRow("keep all") << true << false;
        QTest::newRow("delete without lists") << false << false;
        QTest::newRow("delete unreliable") << true << true;
        QTest::newRow("delete both") << false << true;
    }
    void KindsBySettings() {
        QFETCH(bool, keepWithoutLists);
        QFETCH(bool, deleteUnreliable);
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = keepWithoutLists;
        App().ConfigDetails["DeleteUnreliableUsers"] = deleteUnreliable;
        QVERIFY(AddKinds());
        QVERIFY(ProfileCleanupRun().RunToEnd());
        QStringList expected;
        for (const Kind& kind : Kinds()) {
            const QString address = QLatin1String(kind.address);
            const bool active = QLatin1String(kind.status) == u"OK";
            const bool withoutLists = kind.lists.isEmpty() && active && kind.updated < Ago(1);
            if ((withoutLists && !keepWithoutLists) || (active && kind.quality < 10 && deleteUnreliable)) continue;
            if (address == u"optin-old@example.org")
                expected << address + " Art,OK," + Ago(50) + "| " + kNowText;
            else if (address == u"optin-blocked@example.org")
                expected << address + "  " + kNowText;
            else if (address == u"optout-old@example.org")
                expected << address + " News,OK," + kNowText + "| " + kNowText;
            else
                expected << address + u' ' + kind.lists + u' ' + kind.updated;
        }
        expected.sort();
        QCOMPARE(Profiles(App().DBUserProfiles), expected);
        QVERIFY(Log().contains("Info | " + kSuccess));
    }

    // A profile changed after the read and before the writes is judged as it stands then.
    void ChangedAfterTheRead() {
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        QVERIFY(AddKinds());
        ProfileCleanupRun run(1);
        while (run.Reading()) QVERIFY(run.Step());
        Database& db = App().DBUserProfiles;
        QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET SubscribedLists = 'News,OK,2026-03-09 00:00:00|' "
                        "WHERE EMailAddress IN ('optin-old@example.org', 'empty-old@example.org')"));
        QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET ProfileQuality = 60 WHERE EMailAddress = 'low@example.org'"));
        QVERIFY(ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles WHERE EMailAddress = 'optout-old@example.org'"));
        StepToEnd(run);
        QVERIFY(run.Done());
        QVERIFY(run.Succeeded());
        QCOMPARE(Stored("optin-old@example.org", "SubscribedLists"), QString("News,OK,2026-03-09 00:00:00|"));
        QCOMPARE(Stored("optin-old@example.org", "UpdateDate"), Ago(8));
        QVERIFY(Exists("empty-old@example.org"));
        QVERIFY(Exists("low@example.org"));
        QVERIFY(!Exists("optout-old@example.org"));
        QVERIFY(!Exists("low-empty-old@example.org"));
        QCOMPARE(Stored("optin-blocked@example.org", "UpdateDate"), kNowText);
    }

    // A process killed after any step leaves a sound file: the expiry whole or not at all,
    // only profiles due deleted; a clean-up run after it ends where an uncut one ends.
    void CutAfterAnyStep() {
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        Database& db = App().DBUserProfiles;
        // More requests to expire than a slice holds, so the expiry spans steps.
        const auto fill = [&db] { return FillWithRequests(db); };
        QStringList before, after;
        QVERIFY(CleanupOfRequests(db, &before, &after));
        const QString file = db.DatabaseFile();
        const QByteArray key = db.EncryptionKey();
        for (int cut = 1;; ++cut) {
            QVERIFY(fill());
            ProfileCleanupRun run(2);
            bool more = true;
            // A cut falls between two steps that write. The steps that only look whether
            // the read aside has ended are no such place (their number follows the disk's
            // speed): the read is waited for, and a cut while it runs is a cut before any write.
            for (int step = 0; step < cut && more; ++step) {
                more = run.Step();
                while (more && run.Waiting()) more = run.Step();
            }
            // What a kill at this moment leaves on the disk: the file and its journal.
            QTemporaryDir image;
            for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal")})
                if (QFile::exists(file + suffix)) QVERIFY(QFile::copy(file + suffix, image.filePath("UserProfiles.db" + suffix)));
            {
                Database left;
                QVERIFY(left.Open(image.filePath("UserProfiles.db"), key));
                QCOMPARE(left.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
                const QStringList found = Profiles(left);
                static const QRegularExpression expiring("^(wait|optin-old|optout-old|optin-blocked)");
                const QStringList expired = found.filter(expiring);
                QVERIFY2(expired == before.filter(expiring) || expired == after.filter(expiring),
                         qPrintable(QString("cut after step %1").arg(cut)));
                for (const QString& row : found) QVERIFY2(before.contains(row) || after.contains(row), qPrintable(row));
                QVERIFY(Addresses(after).subtract(Addresses(found)).isEmpty());
                QVERIFY(Addresses(found).subtract(Addresses(before)).isEmpty());
            }
            if (!more) break;
            QVERIFY(cut < 100);
        }
        // Stopped half-way by the quit, the open part is rolled back; the next clean-up
        // ends where an uncut one ends. (The read, then four of the expiry's five slices:
        // the fifth begins the part's commit.)
        QVERIFY(fill());
        {
            ProfileCleanupRun first(2);
            for (int step = 0; step < 5 && first.Step(); ++step)
                while (first.Reading() && first.Step()) {
                }
            QVERIFY(db.InTransaction());
            first.Cut();
            QVERIFY(first.Done());
            QVERIFY(!first.Succeeded());
            QVERIFY(!db.InTransaction());
            QCOMPARE(Profiles(db), before);
        }
        QVERIFY(Log().contains("Warning | CleanupUserProfiles: stopped by the quit"));
        QVERIFY(ProfileCleanupRun().RunToEnd());
        QCOMPARE(Profiles(db), after);
    }

    // The clean-up's transactions wait for the disk on a worker: the calling thread (the
    // window's) syncs no file while they run, as a plain write on the connection does;
    // the engine's own syncs are back afterwards and no journal is left.
    void WaitsForTheDiskAside() {
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        Database& db = App().DBUserProfiles;
        QVERIFY(AddKinds());
        for (int i = 0; i < 7; ++i)
            QVERIFY(AddProfile(QStringLiteral("wait%1@example.org").arg(i), "English", "News,OPTIN," + Ago(20) + "|"));
        const QStringList before = Profiles(db);
        const QVariant level = db.SelectValue("PRAGMA synchronous");
        SyncWatch::Reset();
        QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET Salutation = 'Dear' WHERE EMailAddress = 'wait0@example.org'"));
        QVERIFY(SyncWatch::OnInstallingThread() > 0);
        SyncWatch::Reset();
        ProfileCleanupRun run(2);
        // While a part's transaction is open its lock on the file holds, as another
        // process sees it, through every sync the worker makes.
        int probed = 0;
        while (run.Step()) {
            QCoreApplication::processEvents();
            if (!db.InTransaction()) continue;
            ++probed;
            // A commit on a worker may end the transaction while the probe looks.
            QVERIFY2(LockProbe::HeldSeenFromOutside(db.DatabaseFile()) || !db.InTransaction(),
                     qPrintable(QString("probe %1").arg(probed)));
        }
        QVERIFY(probed > 0);
        QVERIFY(run.Succeeded());
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QVERIFY(Profiles(db) != before);
        QVERIFY(!Exists("wait3@example.org") || Stored("wait3@example.org", "SubscribedLists").isEmpty());
        QCOMPARE(db.SelectValue("PRAGMA synchronous"), level);
        QVERIFY(!QFile::exists(db.DatabaseFile() + "-journal"));
    }

    // A write on the profiles beside the clean-up, between two slices of its open expiry
    // (a page's save): it is stored at once, and the part it met is rolled back, not
    // committed half-way, then written again whole. When a second write then meets the
    // commit of the part written again and that commit fails (the disk refuses its sync),
    // the failure is logged, no success line follows, nothing of the part is in the file
    // when it is opened anew, and the next clean-up does the whole part.
    void WriteBesideAnOpenPart_data() {
        QTest::addColumn<bool>("failingEarlyEnd");
        QTest::newRow("a write beside it") << false;
        QTest::newRow("then a write whose early end fails") << true;
    }
    void WriteBesideAnOpenPart() {
        QFETCH(bool, failingEarlyEnd);
        Database& db = App().DBUserProfiles;
        QStringList before, after;
        QVERIFY(CleanupOfRequests(db, &before, &after));
        const qsizetype successes = Log().count(kSuccess);
        const qsizetype errors = Log().count("Error | CleanupUserProfiles: expiry of requests: DB engine error");
        const QString file = db.DatabaseFile();
        const QByteArray key = db.EncryptionKey();
        // What the file holds, as a connection opened anew reads it.
        const auto inFile = [&] {
            Database fresh;
            return fresh.Open(file, key) ? Profiles(fresh) : QStringList{"does not open"};
        };
        ProfileCleanupRun run(2);
        // Steps until a slice of the part is written into its open transaction.
        const auto untilSliceWritten = [&] {
            while (run.Step())
                if (db.InTransaction() && !run.Waiting()) return true;
            return false;
        };
        int saves = 0;
        const auto save = [&] {
            return ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET Salutation = ? WHERE EMailAddress = 'ok@example.org'",
                           {QString("Dear %1").arg(++saves)});
        };
        QVERIFY(untilSliceWritten());
        QVERIFY(save());
        QVERIFY(!db.InTransaction());
        QCOMPARE(inFile(), before);  // nothing of the part committed with the save
        if (failingEarlyEnd) {
            // The part's commit fails in the engine (its first sync) before the owner's
            // next step, and the write meets it there.
            PowerCut::FailNextSyncs(1);
            bool committing = false;
            while (!committing && run.Step()) committing = run.Waiting();
            QVERIFY(committing);
            QTRY_COMPARE_WITH_TIMEOUT(PowerCut::FailingSyncsLeft(), 0, 20000);
            const bool saved = save();
            PowerCut::FailNextSyncs(0);
            QVERIFY2(saved, qPrintable(db.ErrorMessage()));
            QVERIFY(!db.InTransaction());
        }
        StepToEnd(run);
        QCOMPARE(Stored("ok@example.org", "Salutation"), QString("Dear %1").arg(saves));
        if (failingEarlyEnd) {
            QVERIFY(!run.Succeeded());
            QCOMPARE(Log().count("Error | CleanupUserProfiles: expiry of requests: DB engine error"), errors + 1);
            QCOMPARE(Log().count(kSuccess), successes);
            QCOMPARE(inFile(), before);
            QVERIFY(ProfileCleanupRun().RunToEnd());
        } else {
            QVERIFY(run.Succeeded());
        }
        QCOMPARE(inFile(), after);
        QVERIFY(!QFile::exists(file + "-journal"));
    }

    // A statement of the window's thread that meets the clean-up between two slices, once
    // the part's pages have grown past what a rollback beside it undoes in a few
    // milliseconds (1 MiB): a read on another connection and a write on the profile
    // connection wait for no disk (no sync of the window's thread, nor of a worker it would
    // wait for: the part's pages are still only in the engine's cache), and the clean-up
    // still expires every request.
    void MeetingALargePartWaitsForNoDisk_data() {
        QTest::addColumn<bool>("write");
        QTest::newRow("a read on another connection") << false;
        QTest::newRow("a write on the profile connection") << true;
    }
    void MeetingALargePartWaitsForNoDisk() {
        QFETCH(bool, write);
        Database& db = App().DBUserProfiles;
        // Profiles of about a page each, so that the part's pages pass 1 MiB.
        constexpr int kLarge = 600;
        QVERIFY(db.Begin());
        for (int i = 0; i < kLarge; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, "
                            "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate, CustomField1) "
                            "VALUES (?, '', '', '', ?, 'English', 'OK', 50, '2024-01-02 03:04:05', ?, ?)",
                            {QString("large%1@example.org").arg(i), "News,OPTIN," + Ago(20) + "|", Ago(20),
                             QString(3000, QChar(u'a' + i % 26))}));
        QVERIFY(db.Commit());
        QVERIFY(AddKinds());
        Database other;
        QVERIFY(other.Open(db.DatabaseFile(), db.EncryptionKey()));
        const QString journal = db.DatabaseFile() + "-journal";
        ProfileCleanupRun run(20);
        bool pastDue = false;
        bool workerSince = false;
        int met = 0;
        std::atomic<bool> meeting{false};
        std::atomic<int> workerSyncs{0};
        SyncWatch::SetOffThreadDataSyncHook([&] {
            if (meeting) ++workerSyncs;
        });
        while (run.Step()) {
            QCoreApplication::processEvents();
            // Met between two slices once a worker has had the part's pages past that point.
            if (pastDue && run.Waiting()) workerSince = true;
            pastDue = pastDue || QFileInfo(journal).size() >= 1024 * 1024;
            if (met > 0 || !workerSince || !db.InTransaction() || run.Waiting()) continue;
            ++met;
            SyncWatch::Reset();
            meeting = true;
            if (write) {
                QVERIFY(db.Begin());
                QVERIFY(ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET Salutation = 'Dear' WHERE EMailAddress = 'ok@example.org'"));
                QVERIFY(db.Rollback());
            } else {
                bool ok = false;
                QCOMPARE(other.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = 'ok@example.org'", {}, &ok)
                             .toInt(),
                         1);
                QVERIFY(ok);
            }
            meeting = false;
            QCOMPARE(SyncWatch::OnInstallingThread(), 0);
            QCOMPARE(workerSyncs.load(), 0);
        }
        SyncWatch::SetOffThreadDataSyncHook({});
        QCOMPARE(met, 1);
        QVERIFY(run.Succeeded());
        QCOMPARE(db.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress LIKE 'large%' AND "
                                "SubscribedLists LIKE '%OPTIN%'")
                     .toInt(),
                 0);
        QVERIFY(!QFile::exists(journal));
    }

    // A failure rolls the expiry back, is logged as an error, and no success line follows.
    void FailureLeavesEverything() {
        QVERIFY(AddProfile("a@example.org", "English", "News,OPTIN," + Ago(30) + "|"));
        QVERIFY(AddProfile("b@example.org", "English", "News,OPTIN," + Ago(30) + "|"));
        QVERIFY(App().DBUserProfiles.Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON UserProfiles WHEN NEW.EMailAddress = 'b@example.org' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(!ProfileCleanupRun().RunToEnd());
        QCOMPARE(Stored("a@example.org", "SubscribedLists"), "News,OPTIN," + Ago(30) + "|");
        QVERIFY(!App().DBUserProfiles.InTransaction());
        QVERIFY(Log().contains("Error | CleanupUserProfiles: expiry of requests"));
        QVERIFY(!Log().contains(kSuccess));
    }
};

QTEST_GUILESS_MAIN(CleanupTest)
#include "cleanup_test.moc"
