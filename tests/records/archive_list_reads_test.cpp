// The archive page's list on an encrypted archive whose mailings carry long recipient
// lists: the rows and dates are right, and the list is read without fetching the
// recipient lists (counted as pages the connection had to read from the file).
#include "support/TestHome.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "records/RecordQueries.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"

#include <QDir>
#include <QLocale>
#include <QtTest>

#include <sqlite3.h>

// Builds the archive file through one connection, then reopens it through a second one and counts
// the pages that LoadArchive alone makes that connection read. Each data row drops a different set
// of indexes before the reopening, so the same mailings are listed with and without them.
class ArchiveListReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsWithoutTheRecipientLists_data();
    void rowsWithoutTheRecipientLists();
};

namespace {
constexpr int kMailings = 6;
constexpr int kRecipients = 8000;  // about 250 KB of addresses per list

struct Mailing {
    QString identifier, date, status, origin;
};

// The dates are deliberately out of step with the storage order, so rows returned in date order
// would fail the comparison by position. The last digit of each identifier, 1 to 6, also gives the
// subject, as in "Issue 3".
const Mailing kMailingRows[kMailings] = {
    {"20250301120000000001", "2025-03-01 12:00:00", "OK", "USER"},
    {"20250101080000000002", "2025-01-01 08:00:00", "PAUSED", "SCHEDULER"},
    {"20250501093000000003", "2025-05-01 09:30:00", "OK", "SCHEDULER"},
    {"20240701170000000004", "2024-07-01 17:00:00", "ACTIVE", "USER"},
    {"20251231235900000005", "2025-12-31 23:59:00", "OK", "USER"},
    {"20250215061500000006", "2025-02-15 06:15:00", "PAUSED", "USER"},
};

// SQLite keeps this count for the connection's whole life and the final 0 leaves it running, so
// callers take the difference of two calls.
int PagesRead(Database& db) {
    int current = 0, highest = 0;
    sqlite3_db_status(db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0);
    return current;
}

// Uses the default locale instead of fixed text, so the expected dates follow the machine's
// regional settings.
QString DateText(const QString& stored) {
    const QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), QLocale::ShortFormat);
}
}  // namespace

void ArchiveListReadsTest::rowsWithoutTheRecipientLists_data() {
    QTest::addColumn<QString>("drop");
    QTest::addColumn<bool>("fewPages");
    QTest::newRow("status index") << QString() << true;
    QTest::newRow("file made before the status index") << QStringLiteral("DROP INDEX ArchiveStatusDate") << true;
    // The control case: with both indexes gone the read is expected to be costly.
    QTest::newRow("no index at all") << QStringLiteral("DROP INDEX ArchiveStatusDate; DROP INDEX Index1") << false;
}

void ArchiveListReadsTest::rowsWithoutTheRecipientLists() {
    QFETCH(QString, drop);
    QFETCH(bool, fewPages);
    TestHome home;
    QVERIFY(QDir().mkpath(home.File("Workspace/Databases")));
    const QString path = home.File("Workspace/Databases/MailArchive.db");
    QVERIFY(CreateDatabase(QStringLiteral("MailArchive.db"), path, BuiltinKey()));
    {
        // The writing connection lives only in this block, so the pages it cached cannot serve the
        // measured read.
        Database db;
        QVERIFY(db.Open(path, BuiltinKey()));
        // The DROP INDEX statements have no IF EXISTS, so the indexes must be in place before they
        // run.
        QVERIFY(DatabaseSchema::EnsureSupportIndexes(db, *DatabaseSchema::Find(QStringLiteral("MailArchive.db"))));
        QString recipients;
        for (int r = 0; r < kRecipients; ++r) recipients += QStringLiteral("reader%1@example.org|").arg(r);
        QVERIFY(db.Exec(QStringLiteral("DELETE FROM Archive")));  // the sample mailings
        QVERIFY(db.Begin());
        for (const Mailing& m : kMailingRows)
            QVERIFY2(db.Exec(QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                            "Attachments, TargetList, Language, MailsTotal, MailsSent, MailingOrigin, "
                                            "MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
                                            "AdditionDate) VALUES (?, ?, 'text', '<p>html</p>', 'None', 'News', "
                                            "'English', ?, ?, ?, ?, ?, ?, '', ?)"),
                             {m.identifier, QStringLiteral("Issue ") + m.identifier.right(1),
                              QString::number(kRecipients), QString::number(kRecipients), m.origin, m.status,
                              recipients, recipients, m.date}),
                     qPrintable(db.ErrorMessage()));
        QVERIFY(db.Commit());
        if (!drop.isEmpty()) QVERIFY(db.Exec(drop));
    }
    QVERIFY(QFileInfo(path).size() > kMailings * 2 * kRecipients * 20);  // the lists are in the file

    Database db;
    QVERIFY(db.Open(path, BuiltinKey()));
    // Opening the file may already have read pages, which must not count against the list.
    const int before = PagesRead(db);
    QVector<RecordQueries::ArchiveRow> rows;
    QString error;
    QVERIFY2(RecordQueries::LoadArchive(db, rows, &error), qPrintable(error));
    const int pages = PagesRead(db) - before;

    QCOMPARE(rows.size(), kMailings);
    for (int i = 0; i < kMailings; ++i) {
        const Mailing& m = kMailingRows[i];
        const RecordQueries::ArchiveRow& row = rows.at(i);  // in the order the mailings were stored
        QCOMPARE(row.identifier, m.identifier);
        QCOMPARE(row.dateText, DateText(m.date));
        QCOMPARE(row.status, m.status);
        // The expected suffix comes from ArchiveSuffix itself, so this ties the row to its status
        // and origin, not to a wording.
        QCOMPARE(row.suffix, RecordQueries::ArchiveSuffix(m.status, m.origin));
        QCOMPARE(row.subject, QStringLiteral("Issue ") + m.identifier.right(1));
        QCOMPARE(row.targetText, QStringLiteral("News \u2192 English"));
        QVERIFY(!row.attachments);
    }
    // Counted in pages of 4096 bytes, one recipient list of at least 160,000 bytes fills about 40,
    // so fetching even a single list breaks the limit below.
    const qint64 filePages = QFileInfo(path).size() / 4096;
    if (fewPages)
        QVERIFY2(pages < 40, qPrintable(QStringLiteral("%1 of %2 pages read").arg(pages).arg(filePages)));
    else
        QVERIFY(pages > filePages / 2);  // the count does see the lists when they are read
}

QTEST_GUILESS_MAIN(ArchiveListReadsTest)
#include "archive_list_reads_test.moc"
