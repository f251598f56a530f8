// The profile and archive lists read ahead at start-up, on real encrypted files: the
// rows are those a direct read gives, they are handed out once, and never when the
// page's own connection has changed a row since it opened or the read failed.
#include "support/HeldReads.h"
#include "support/TestHome.h"
#include "support/TestTime.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/MemoryAllocator.h"
#include "support/ResidentMemory.h"
#include "records/ListPrefetch.h"
#include "records/RecordQueries.h"
#include "storage/DatabaseCreation.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtTest>

#include <atomic>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator: the bytes allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

class ListPrefetchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rowsAsADirectRead();
    void handedOutOnce();
    void changesBeforeTheReadKeepThem();
    void changeThroughTheOwnConnectionDropsThem_data();
    void changeThroughTheOwnConnectionDropsThem();
    void ownReportedChangesKeepTheProfiles_data();
    void ownReportedChangesKeepTheProfiles();
    void failedReadLeavesTheRead();
    void arrivalIsToldOnceTheReadEnds();
    void droppedReadIsNotTold();
    void dropStopsTheReadWhereItStands();
    void rowsLetGoAreGivenBack();

private:
    std::unique_ptr<TestHome> m_home;
    QString m_profiles, m_archive;
};

namespace {
QStringList Profiles(const QVector<ProfileTable::Row>& rows) {
    QStringList out;
    for (const auto& held : rows) {
        const RecordQueries::ListedProfile r = held.Listed();
        out << QStringList{r.address, r.firstName, r.lastName, r.subscribedLists, r.profileStatus,
                           r.profileQuality.toString(), r.date, QString::number(r.rowid), held.AdditionDate()}
                   .join(u'|');
    }
    return out;
}

// Each archive row as one text of the columns the list shows, to compare two reads.
QStringList Archive(const QVector<RecordQueries::ArchiveRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << QStringList{r.identifier, r.status, r.suffix, r.dateText, r.targetText, r.subject,
                           r.attachments ? "A" : "-"}
                   .join(u'|');
    return out;
}
}  // namespace

void ListPrefetchTest::initTestCase() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(QDir().mkpath(m_home->File("Workspace/Databases")));
    m_profiles = m_home->File("Workspace/Databases/UserProfiles.db");
    m_archive = m_home->File("Workspace/Databases/MailArchive.db");
    QVERIFY(CreateDatabase("UserProfiles.db", m_profiles, BuiltinKey()));
    QVERIFY(CreateDatabase("MailArchive.db", m_archive, BuiltinKey()));
    Database profiles;
    QVERIFY(profiles.Open(m_profiles, BuiltinKey()));
    QVERIFY(profiles.Begin());
    for (int i = 0; i < 3000; ++i)
        QVERIFY(ProfileRowsByHand::Exec(profiles, "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, "
                              "ProfileStatus, ProfileQuality, UpdateDate) VALUES (?, ?, 'Doe', 'News,OK,2026-01-02 "
                              "03:04:05|', ?, ?, '2026-01-02 03:04:05')",
                              {QString("p%1@example.org").arg(i), QString("Ann%1").arg(i),
                               i % 7 ? "OK" : "DISABLED", 100 - i % 50}));
    QVERIFY(profiles.Commit());
    Database archive;
    QVERIFY(archive.Open(m_archive, BuiltinKey()));
    for (int i = 0; i < 40; ++i)
        QVERIFY(archive.Exec("INSERT INTO Archive (Identifier, Subject, TargetList, Language, MailingOrigin, "
                             "MailingStatus, RecipientsSuccess, AdditionDate) VALUES (?, ?, 'News', 'English', "
                             "'USER', ?, 'a@example.org|', ?)",
                             {QString("2026010203040500%1").arg(i, 4, 10, QChar('0')), QString("Issue %1").arg(i),
                              i % 3 ? "OK" : "PAUSED", QString("2026-01-%1 10:00:00").arg(1 + i % 28, 2, 10, QChar('0'))}));
}

void ListPrefetchTest::rowsAsADirectRead() {
    Database profiles, archive;
    QVERIFY(profiles.Open(m_profiles, BuiltinKey()));
    QVERIFY(archive.Open(m_archive, BuiltinKey()));
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    ListPrefetch::StartArchive(m_archive, BuiltinKey());
    QVector<ProfileTable::Row> aheadProfiles, directProfiles;
    QVector<RecordQueries::ArchiveRow> aheadArchive, directArchive;
    QVERIFY(ListPrefetch::TakeProfiles(profiles, aheadProfiles));
    QVERIFY(ListPrefetch::TakeArchive(archive, aheadArchive));
    QVERIFY(ProfileTable::LoadRows(profiles, directProfiles, nullptr));
    QVERIFY(RecordQueries::LoadArchive(archive, directArchive, nullptr));
    QCOMPARE(aheadProfiles.size(), 3000 + 2);  // with the two sample profiles
    QCOMPARE(Profiles(aheadProfiles), Profiles(directProfiles));
    QVERIFY(aheadArchive.size() >= 40);
    QCOMPARE(Archive(aheadArchive), Archive(directArchive));
}

void ListPrefetchTest::handedOutOnce() {
    Database profiles;
    QVERIFY(profiles.Open(m_profiles, BuiltinKey()));
    QVector<ProfileTable::Row> rows;
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));  // nothing started
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    QVERIFY(ListPrefetch::TakeProfiles(profiles, rows));
    rows.clear();
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));
    QVERIFY(rows.isEmpty());
    // Dropped (a quit): not handed out afterwards.
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    ListPrefetch::Drop();
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));
}

void ListPrefetchTest::changeThroughTheOwnConnectionDropsThem_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nothing changed") << QString() << true;
    QTest::newRow("read only") << "SELECT count(*) FROM Archive" << true;
    QTest::newRow("row updated") << "UPDATE Archive SET MailingStatus = 'PAUSED' WHERE MailingStatus = 'ACTIVE'" << true;
    QTest::newRow("row paused") << "UPDATE Archive SET MailingStatus = 'PAUSED' WHERE Identifier = '20260102030405000001'"
                                << false;
    QTest::newRow("row deleted") << "DELETE FROM Archive WHERE Identifier = '20260102030405000002'" << false;
}

// The start-up writes to the archive before its read begins: what the own connection
// changed before the read is in the rows, only a later change makes them stale.
void ListPrefetchTest::changesBeforeTheReadKeepThem() {
    Database archive;
    QVERIFY(archive.Open(m_archive, BuiltinKey()));
    QVERIFY(archive.Begin());
    QVERIFY(archive.Exec("DELETE FROM Archive WHERE Identifier = '20260102030405000002'"));
    QVERIFY(archive.Rollback());
    QVERIFY(archive.Marks().ChangesSinceOpen() > 0);
    QVector<RecordQueries::ArchiveRow> rows;
    ListPrefetch::StartArchive(m_archive, BuiltinKey(), archive.Marks().ChangesSinceOpen());
    QVERIFY(ListPrefetch::TakeArchive(archive, rows));
    QVERIFY(!rows.isEmpty());
    rows.clear();
    ListPrefetch::StartArchive(m_archive, BuiltinKey(), archive.Marks().ChangesSinceOpen());
    QVERIFY(archive.Begin());
    QVERIFY(archive.Exec("DELETE FROM Archive WHERE Identifier = '20260102030405000002'"));
    QVERIFY(archive.Rollback());
    QVERIFY(!ListPrefetch::TakeArchive(archive, rows));
    QVERIFY(rows.isEmpty());
}

void ListPrefetchTest::changeThroughTheOwnConnectionDropsThem() {
    QFETCH(QString, change);
    QFETCH(bool, taken);
    ListPrefetch::StartArchive(m_archive, BuiltinKey());
    Database archive;  // opened after the read began, as the start-up does
    QVERIFY(archive.Open(m_archive, BuiltinKey()));
    QVERIFY(archive.Begin());
    if (!change.isEmpty()) QVERIFY2(archive.Exec(change), qPrintable(archive.ErrorMessage()));
    QVERIFY(archive.Rollback());  // the file stays as it was for the next row
    QVector<RecordQueries::ArchiveRow> rows;
    QCOMPARE(ListPrefetch::TakeArchive(archive, rows), taken);
    QCOMPARE(rows.isEmpty(), !taken);
}

void ListPrefetchTest::ownReportedChangesKeepTheProfiles_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("taken");
    QTest::newRow("nothing changed") << "" << true;
    QTest::newRow("a row written") << "write" << true;
    QTest::newRow("a row written and rolled back") << "rollback" << true;
    QTest::newRow("a table emptied at once") << "emptied" << false;
    QTest::newRow("the file opened anew") << "reopened" << false;
}

// The page's own connection writes while every profile is read aside (a send's quality
// batches): rows the engine reported one by one, also those of a batch rolled back, are
// read again by the page, so the rows are taken, with a mark from which the rows reported
// since still account for the file; rows changed unreported, or another opening of the
// file, leave nothing to read again from, and the rows are stale.
void ListPrefetchTest::ownReportedChangesKeepTheProfiles() {
    QFETCH(QString, change);
    QFETCH(bool, taken);
    Database own;
    QVERIFY(own.Open(m_profiles, BuiltinKey()));
    QVERIFY(own.Exec("CREATE TEMP TABLE Scratch (Value INTEGER)"));
    QVERIFY(own.Exec("INSERT INTO Scratch VALUES (1), (2)"));
    const Database::ChangeMark before = own.Marks().Now();
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey(), before);
    // Written once the rows are read, so that no lock of the read holds the write up.
    QObject context;
    QTRY_VERIFY(!ListPrefetch::ProfilesBeingRead(&context, [] {}));
    const QString write = "UPDATE UserProfiles SET FirstName = FirstName WHERE EMailAddress = 'p7@example.org'";
    if (change == "write") {
        QVERIFY(ProfileRowsByHand::Exec(own, write));
    } else if (change == "rollback") {
        QVERIFY(own.Begin());
        QVERIFY(ProfileRowsByHand::Exec(own, write));
        QVERIFY(own.Rollback());
    } else if (change == "emptied") {
        QVERIFY(own.Exec("DELETE FROM Scratch"));
    } else if (change == "reopened") {
        own.Close();
        QVERIFY(own.Open(m_profiles, BuiltinKey()));
    }
    const Database::ChangeMark now = own.Marks().Now();
    QCOMPARE(now.reported > before.reported, change == "write" || change == "rollback");
    QCOMPARE(ListPrefetch::ProfilesHold(own), taken);
    QVector<ProfileTable::Row> rows;
    Database::ChangeMark seen;
    QCOMPARE(ListPrefetch::TakeProfiles(own, rows, seen), taken);
    QCOMPARE(rows.size(), taken ? 3000 + 2 : 0);
    if (taken) {
        // The rows reported from the read's beginning on are those to read again.
        QCOMPARE(seen.reported, before.reported);
        QVERIFY(DatabaseChangeMarks::OnlyReportedBetween(seen, now));
    }
}

void ListPrefetchTest::failedReadLeavesTheRead() {
    Database profiles;
    QVERIFY(profiles.Open(m_profiles, BuiltinKey()));
    QVector<ProfileTable::Row> rows;
    ListPrefetch::StartProfiles(m_profiles, QByteArray("not the key"));
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));
    ListPrefetch::StartProfiles(m_home->File("Workspace/Databases/Missing.db"), BuiltinKey());
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));
    QVERIFY(rows.isEmpty());
}

// The read is held back by an exclusive lock of another connection until the test lets it go.
void ListPrefetchTest::arrivalIsToldOnceTheReadEnds() {
    Database own, holder;
    QVERIFY(own.Open(m_profiles, BuiltinKey()));
    QVERIFY(holder.Open(m_profiles, BuiltinKey()));
    QObject context;
    int told = 0;
    QVERIFY(!ListPrefetch::ProfilesBeingRead(&context, [&told] { ++told; }));  // nothing started
    QVERIFY(holder.Exec("BEGIN EXCLUSIVE"));
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    QVERIFY(ListPrefetch::ProfilesBeingRead(&context, [&told] { ++told; }));
    QVERIFY(holder.Exec("COMMIT"));
    QCOMPARE(told, 0);  // queued, never from within the call
    QTRY_COMPARE(told, 1);
    QVERIFY(!ListPrefetch::ProfilesBeingRead(&context, [&told] { ++told; }));  // it has ended
    QVector<ProfileTable::Row> rows;
    QVERIFY(ListPrefetch::TakeProfiles(own, rows));
    QCOMPARE(rows.size(), 3000 + 2);
    QCOMPARE(told, 1);
}

// A quit drops what is still being read: the page is not told of rows it cannot take.
void ListPrefetchTest::droppedReadIsNotTold() {
    Database holder;
    QVERIFY(holder.Open(m_profiles, BuiltinKey()));
    QObject context;
    int told = 0;
    QVERIFY(holder.Exec("BEGIN EXCLUSIVE"));
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    QVERIFY(ListPrefetch::ProfilesBeingRead(&context, [&told] { ++told; }));
    QVERIFY(holder.Exec("COMMIT"));
    ListPrefetch::Drop();
    // The watcher goes once it has reported.
    QTRY_VERIFY(context.findChildren<QFutureWatcherBase*>().isEmpty());
    QCOMPARE(told, 0);
}

// A quit does not wait for the rest of a list read aside: the read stops where it stands
// (a whole profile list takes seconds on a large organisation's busy machine) and its rows
// are not handed out.
void ListPrefetchTest::dropStopsTheReadWhereItStands() {
    Database profiles;
    QVERIFY(profiles.Open(m_profiles, BuiltinKey()));
    const qint64 pageSize = profiles.SelectValue("PRAGMA page_size").toLongLong();
    const qint64 size = QFileInfo(m_profiles).size();
    const qint64 holdFrom = size / 4;
    QVERIFY2(pageSize > 0 && (size - holdFrom) / pageSize >= 100, qPrintable(QString::number(size)));
    {
        HeldReads held(m_profiles, holdFrom);
        ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
        QVERIFY(held.WaitUntilHolding(std::chrono::milliseconds(TestBudget(30000))));
        // The read goes on as the quit begins (not before: a read let go early could
        // simply have ended by then).
        std::atomic<bool> quitting = false;
        std::thread release([&] {
            while (!quitting.load()) std::this_thread::yield();
            held.Release();
        });
        quitting = true;
        ListPrefetch::Drop();
        release.join();
        // Whole, the read would read every page left.
        QVERIFY2(held.ReadsAfterRelease() < (size - holdFrom) / pageSize / 4,
                 qPrintable(QString("%1 pages read after the quit, of %2 left")
                                .arg(held.ReadsAfterRelease())
                                .arg((size - holdFrom) / pageSize)));
    }
    QVector<ProfileTable::Row> rows;
    QVERIFY(!ListPrefetch::TakeProfiles(profiles, rows));
    // A read started afterwards is whole again.
    ListPrefetch::StartProfiles(m_profiles, BuiltinKey());
    QVERIFY(ListPrefetch::TakeProfiles(profiles, rows));
    QCOMPARE(rows.size(), 3000 + 2);
}

// Rows read aside and let go give their memory back to the system. The worker's arena
// kept the freed blocks for its own reuse: a list's worth stayed resident after the rows
// were gone, and at every task's end the list read anew in another worker's arena added
// one more.
void ListPrefetchTest::rowsLetGoAreGivenBack() {
    const QString path = m_home->File("Workspace/Databases/Large.db");
    QVERIFY(CreateDatabase("UserProfiles.db", path, BuiltinKey()));
    {
        Database large;
        QVERIFY(large.Open(path, BuiltinKey()));
        QVERIFY(ProfileRowsByHand::Exec(large, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 149999) "
                           "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, ProfileStatus, "
                           "ProfileQuality, UpdateDate) SELECT 'reader' || i || '@example.org', 'Ann' || i, 'Doe' || i, "
                           "'News,OK,2026-01-02 03:04:05|Tech' || (i % 1000) || ',OK,2026-01-02 03:04:05|', 'OK', 100, "
                           "'2026-01-02 03:04:05' FROM n"));
    }
    // What the rows hold, where the allocator lets it be seen: with the C library's, the
    // resident memory, which tells also that the freed pages went back to the system; the
    // address sanitizer's allocator keeps every freed page (in quarantine, and then for
    // reuse), so there the bytes in use tell that the rows were let go.
    const auto inUseKb = [] {
#if defined(__SANITIZE_ADDRESS__)
        return qint64(__sanitizer_get_current_allocated_bytes() / 1024);
#else
        return ResidentKb();
#endif
    };
    // What the file's making and the tests before let go is given back first, so that the
    // figure before the read does not fall while the rows are held.
    MemoryAllocator::ReturnFreedPages();
    const qint64 before = inUseKb();
    QObject context;
    bool arrived = false;
    ListPrefetch::StartProfiles(path, BuiltinKey());
    if (ListPrefetch::ProfilesBeingRead(&context, [&arrived] { arrived = true; }))
        QTRY_VERIFY_WITH_TIMEOUT(arrived, TestBudget(60000));
    const qint64 held = inUseKb();
    QVERIFY2(held - before > 15 * 1024, qPrintable(QString::number(held - before)));  // the rows are there
    // Rows not taken are let go aside when the next read starts (here one that fails).
    // What stays resident depends on where the rows lay among what the worker keeps.
    ListPrefetch::StartProfiles(QStringLiteral("/nonexistent/UserProfiles.db"), QByteArray("x"));
    QTRY_VERIFY2_WITH_TIMEOUT(inUseKb() - before < (held - before) * 3 / 4,
                              qPrintable(QString("%1 kB before the read, %2 kB with its rows, %3 kB after they were let go")
                                             .arg(before).arg(held).arg(inUseKb())),
                              TestBudget(10000));
    qInfo("%lld kB before the read, %lld kB with its rows, %lld kB after they were let go", before, held, inUseKb());
    ListPrefetch::Drop();
}

QTEST_GUILESS_MAIN(ListPrefetchTest)
#include "list_prefetch_test.moc"
