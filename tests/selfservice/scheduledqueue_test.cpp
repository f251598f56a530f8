// The daily search for due scheduled mailings over real encrypted databases: a table of
// send date rules × today → the recipients queued; the Archive row's columns; one day as
// one unit (a cancellation or failure leaves nothing and no stamp; a stamped day is never
// queued twice); a missing Statistics record made again.
#include "mail/MailDatabases.h"
#include "platform/DateTimes.h"
#include "selfservice/ScheduledMailingsSearch.h"
#include "selfservice/SelfServiceClock.h"
#include "support/SyncWatch.h"
#include "support/ProfileRowsByHand.h"

#include <QtTest>

namespace {
// The clock is held at this moment for the whole run. The day searched is passed as a separate
// argument, so this value surfaces only where the search writes the current time, as in the
// AdditionDate of an Archive row.
const QString kNow = QStringLiteral("2026-03-05 06:07:08");

// SubscribedLists is one text in which each entry reads "label,state,date time" and ends with '|'.
// The defaults, English and OK, are what a recipient needs to match the mailings made here, so a
// case that must be left out changes just one of them.
bool AddProfile(const QString& address, const QString& lists, const QString& language = QStringLiteral("English"),
                const QString& status = QStringLiteral("OK")) {
    return ProfileRowsByHand::Exec(App().DBUserProfiles, 
        QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, "
                       "ProfileQuality, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, 100, '2020-01-01 00:00:00', "
                       "'2020-01-01 00:00:00')"),
        {address, lists, language, status});
}

// The identifier is worked into the subject and both bodies, so that an Archive row can be traced
// back to its mailing: "m1" gives "Subject m1". Attachments is a QVariant because the column takes
// either text or bytes, and the type has to reach the database unchanged. The language is fixed to
// English, which is what shuts out the German profile.
bool AddMailing(const QString& identifier, const QString& timeCode, const QVariant& attachments = QStringLiteral("None"),
                const QString& list = QStringLiteral("Club")) {
    return App().DBScheduler.Exec(
        QStringLiteral("INSERT INTO Mailings (Identifier, TimeCode, Subject, MessageBodyText, MessageBodyHTML, "
                       "TargetList, Language, Attachments, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, "
                       "'English', ?, '2020-01-01 00:00:00', '2020-01-01 00:00:00')"),
        {identifier, timeCode, QStringLiteral("Subject ") + identifier, QStringLiteral("Text ") + identifier,
         QStringLiteral("<p>HTML ") + identifier + QStringLiteral("</p>"), list, attachments});
}

// Reads NeverDateTimeText() after init(), and the searched day with the time 00:00:01 once that
// day is done.
QString Stamp() {
    return App().DBScheduler.SelectValue(QStringLiteral("SELECT LastScheduledMailingsExecutionDate FROM Statistics"))
        .toString();
}

// Sorting by subject puts m1 before m2 whatever order the search wrote them in, so tests can
// address rows by index.
QVector<DatabaseRow> ArchiveRows() {
    return App().DBMailArchive.Select(QStringLiteral("SELECT * FROM Archive ORDER BY Subject"));
}

// Takes the list by value, so the caller's list keeps its order. The order of recipients within a
// row is not part of what is tested.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}
}  // namespace

// The databases and profiles are set up once and shared by all tests, and no test changes the
// profiles. Mailings, Archive rows and the stamp are reset by init(), which Qt Test runs before
// each test function and again before each data row.
class ScheduledQueueTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        QVERIFY(databases.Open());
        const QString path = Paths::Databases() + QStringLiteral("/Scheduler.db");
        // The file has to be created with the same key it is then opened with.
        QVERIFY(CreateDatabase(QStringLiteral("Scheduler.db"), path, BuiltinKey()));
        QVERIFY(App().DBScheduler.Open(path, BuiltinKey()));
        SelfServiceClock::Set(ParseSqlDateTime(kNow));
        // Entries of the target list "Club" in every state, language and status, beside
        // lists whose labels share its letters.
        QVERIFY(AddProfile("a@example.org", "Other,OK,2020-01-01 00:00:00|Club,OK,2025-12-20 08:00:00|"));
        // Expected among the recipients although its state is OPTOUT, while the OPTIN entry below
        // is not. The time, one second before midnight, serves the "1 day after a late entry"
        // case.
        QVERIFY(AddProfile("b@example.org", "Club,OPTOUT,2026-01-09 23:59:59|"));
        QVERIFY(AddProfile("c@example.org", "Club,OPTIN,2025-12-20 08:00:00|"));
        QVERIFY(AddProfile("d@example.org", "Club,OK,2025-12-20 08:00:00|", "German"));
        QVERIFY(AddProfile("e@example.org", "Club,OK,2025-12-20 08:00:00|", "English", "DISABLED"));
        // Both labels contain "Club", so a plain substring search for the target list would
        // wrongly pick this profile.
        QVERIFY(AddProfile("f@example.org", "ClubNews,OK,2025-12-20 08:00:00|AClub,OK,2025-12-20 08:00:00|"));
        // The date cannot be read: the profile still counts for fixed dates, but no number of days
        // can be reckoned from it.
        QVERIFY(AddProfile("g@example.org", "Club,OK,someday|"));
        QVERIFY(AddProfile("h@example.org", "Club,OK,2024-02-29 10:00:00|"));
    }

    // Without the reset of the stamp, the second data row, which searches the same 5 March 2026 as
    // the first, would end as AlreadyDone. The UPDATE creates no record, so it relies on a
    // Statistics row being there.
    void init() {
        QVERIFY(App().DBScheduler.Exec(QStringLiteral("DELETE FROM Mailings")));
        QVERIFY(App().DBScheduler.Exec(QStringLiteral("UPDATE Statistics SET LastScheduledMailingsExecutionDate = ?"),
                                       {NeverDateTimeText()}));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DELETE FROM Archive")));
    }

    void cleanupTestCase() {
        App().DBScheduler.Close();
        SelfServiceClock::Set(QDateTime());
    }

    // A time code is either "day.month", due on that date in any year, or a number of days from 1
    // to 365, counted from each recipient's own entry date. A code that matches nobody is no
    // error: the day is still finished and stamped.
    void DueRecipients_data() {
        QTest::addColumn<QString>("timeCode");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("recipients");  // empty: no Archive row

        // The profiles a fixed date reaches: English, status OK, with a Club entry in state OK or
        // OPTOUT. The entry's date plays no part.
        const QStringList fixed = {"a@example.org", "b@example.org", "g@example.org", "h@example.org"};
        QTest::newRow("fixed date on its day") << "5.3" << QDate(2026, 3, 5) << fixed;
        QTest::newRow("fixed date with leading zeros") << "05.03" << QDate(2026, 3, 5) << fixed;
        QTest::newRow("fixed date on another day") << "5.3" << QDate(2026, 3, 6) << QStringList();
        QTest::newRow("day and month not swapped") << "3.5" << QDate(2026, 3, 5) << QStringList();
        QTest::newRow("first of January") << "1.1" << QDate(2027, 1, 1) << fixed;
        QTest::newRow("leap day in a leap year") << "29.2" << QDate(2028, 2, 29) << fixed;
        // In 2026 the code "29.2" falls on no day at all; it moves neither to 1 March nor to 28
        // February.
        QTest::newRow("leap day not on 1 March") << "29.2" << QDate(2026, 3, 1) << QStringList();
        QTest::newRow("leap day not on 28 February") << "29.2" << QDate(2026, 2, 28) << QStringList();
        QTest::newRow("31 April never") << "31.4" << QDate(2026, 5, 1) << QStringList();
        // 20 December 2025 plus 30 days: 11 days lead to 31 December, 19 more to 19 January.
        QTest::newRow("30 days across the year's end") << "30" << QDate(2026, 1, 19) << QStringList{"a@example.org"};
        QTest::newRow("30 days, one day early") << "30" << QDate(2026, 1, 18) << QStringList();
        // The number of days must match exactly and does not come round each year: here 395 days
        // have passed.
        QTest::newRow("30 days, a year later") << "30" << QDate(2027, 1, 19) << QStringList();
        // Whole calendar days count, not hours: the entry is from 9 January 23:59:59, so 10
        // January is already day 1.
        QTest::newRow("1 day after a late entry") << "1" << QDate(2026, 1, 10) << QStringList{"b@example.org"};
        QTest::newRow("1 day on the entry's own day") << "1" << QDate(2026, 1, 9) << QStringList();
        // From 29 February 2024, 365 days lead to 28 February 2025, since 1 March 2025 is day 366.
        QTest::newRow("365 days after a leap day") << "365" << QDate(2025, 2, 28) << QStringList{"h@example.org"};
        QTest::newRow("days with a leading zero") << "030" << QDate(2026, 1, 19) << QStringList{"a@example.org"};
        QTest::newRow("0 days") << "0" << QDate(2025, 12, 20) << QStringList();
        QTest::newRow("366 days") << "366" << QDate(2026, 12, 21) << QStringList();
        QTest::newRow("text") << "soon" << QDate(2026, 3, 5) << QStringList();
        QTest::newRow("empty") << "" << QDate(2026, 3, 5) << QStringList();
    }

    void DueRecipients() {
        QFETCH(QString, timeCode);
        QFETCH(QDate, today);
        QFETCH(QStringList, recipients);
        QVERIFY(AddMailing("m1", timeCode));
        const ScheduledSearchResult result = QueueScheduledMailings(today);
        QCOMPARE(result.status, ScheduledSearchResult::Queued);
        QCOMPARE(result.mailings, recipients.isEmpty() ? 0 : 1);
        // The stamp is expected for the empty cases too, because a day without due mailings is
        // also done.
        QCOMPARE(Stamp(), today.toString("yyyy-MM-dd") + " 00:00:01");
        const auto rows = ArchiveRows();
        QCOMPARE(rows.size(), recipients.isEmpty() ? 0 : 1);
        // first() must not be called on an empty list, and there is nothing more to compare.
        if (rows.isEmpty()) return;
        const QString pending = rows.first().Text("RecipientsPending");
        // Each address is closed by '|', the last one included. That is why one character is cut
        // off before the split, which would otherwise yield an extra empty entry.
        QVERIFY(pending.endsWith(u'|'));
        QCOMPARE(Sorted(pending.chopped(1).split(u'|')), Sorted(recipients));
        QCOMPARE(rows.first().Text("MailsTotal"), QString::number(recipients.size()));
    }

    // Every column of the Archive row; two mailings due the same day give two rows.
    void ArchiveRowColumns() {
        QByteArray packed("PK\x03\x04", 4);
        // The length is given because the bytes begin with a NUL, at which a constructor without a
        // length would stop. NUL, 0xff and the line break would also show any detour through text.
        packed += QByteArray("\x00\xff\x10 binary \r\n bytes", 19);
        QVERIFY(AddMailing("m1", "5.3", packed));
        QVERIFY(AddMailing("m2", "5.3"));
        // Due a day later, so it must not add to the two mailings counted below.
        QVERIFY(AddMailing("m3", "6.3"));
        const ScheduledSearchResult result = QueueScheduledMailings(QDate(2026, 3, 5));
        QCOMPARE(result.status, ScheduledSearchResult::Queued);
        QCOMPARE(result.mailings, 2);
        const auto rows = ArchiveRows();
        QCOMPARE(rows.size(), 2);
        const DatabaseRow& first = rows.at(0);
        QCOMPARE(first.Text("Subject"), QStringLiteral("Subject m1"));
        QCOMPARE(first.Text("MessageBodyText"), QStringLiteral("Text m1"));
        QCOMPARE(first.Text("MessageBodyHTML"), QStringLiteral("<p>HTML m1</p>"));
        // The type is checked before the content, since toByteArray() would also turn a string
        // into bytes and hide a changed type. The second row shows the reverse: the text "None"
        // stays text.
        QCOMPARE(first.Value("Attachments").typeId(), QMetaType::QByteArray);
        QCOMPARE(first.Value("Attachments").toByteArray(), packed);
        QCOMPARE(rows.at(1).Value("Attachments"), QVariant(QStringLiteral("None")));
        QCOMPARE(first.Text("TargetList"), QStringLiteral("Club"));
        QCOMPARE(first.Text("Language"), QStringLiteral("English"));
        QCOMPARE(first.Text("MailsTotal"), QStringLiteral("4"));
        QCOMPARE(first.Text("MailsSent"), QStringLiteral("0"));
        QCOMPARE(first.Text("MailingOrigin"), QStringLiteral("SCHEDULER"));
        QCOMPARE(first.Text("MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(first.Text("RecipientsSuccess"), QString());
        QCOMPARE(first.Text("RecipientsFailed"), QString());
        // Taken from the clock, not from the searched day, which carries no time.
        QCOMPARE(first.Text("AdditionDate"), kNow);
        // A date and time, " ... ", then at least nine digits.
        QVERIFY(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\.\\.\\. \\d{8}\\d+$")
                    .match(first.Text("Identifier"))
                    .hasMatch());
        // Both rows are made while the clock stands still, so the time alone could not tell them
        // apart.
        QVERIFY(first.Text("Identifier") != rows.at(1).Text("Identifier"));
        QCOMPARE(first.Text("RecipientsPending"), rows.at(1).Text("RecipientsPending"));
    }

    // A cancellation after the first mailing leaves no row and no stamp; the next search
    // of the day queues each mailing once, and a further one nothing.
    void OneDayIsOneUnit() {
        QVERIFY(AddMailing("m1", "5.3"));
        QVERIFY(AddMailing("m2", "5.3"));
        int asked = 0;
        // The callback answers true on its first call, which cancels. That it was asked just once
        // shows that the search stops there.
        ScheduledSearchResult result = QueueScheduledMailings(QDate(2026, 3, 5), [&asked] { return ++asked == 1; });
        QCOMPARE(result.status, ScheduledSearchResult::Cancelled);
        QCOMPARE(asked, 1);
        QCOMPARE(ArchiveRows().size(), 0);
        QCOMPARE(Stamp(), NeverDateTimeText());

        result = QueueScheduledMailings(QDate(2026, 3, 5), [] { return false; });
        QCOMPARE(result.status, ScheduledSearchResult::Queued);
        QCOMPARE(ArchiveRows().size(), 2);
        QCOMPARE(Stamp(), QStringLiteral("2026-03-05 00:00:01"));

        result = QueueScheduledMailings(QDate(2026, 3, 5));
        QCOMPARE(result.status, ScheduledSearchResult::AlreadyDone);
        QCOMPARE(ArchiveRows().size(), 2);

        // A search that began before the day was stamped checks the stamp again when it writes.
        ScheduledMailingsSearch late(QDate(2026, 3, 6));
        // True means there is more to do. The stamp is then written between two steps, as if
        // another search had finished the day meanwhile.
        QVERIFY(late.Step());
        QVERIFY(App().DBScheduler.Exec(QStringLiteral("UPDATE Statistics SET LastScheduledMailingsExecutionDate = "
                                                      "'2026-03-06 00:00:01'")));
        // The work happens in the condition; the result is read once Step() returns false. No
        // mailing is due on 6 March, so only the stamp can turn the outcome from Queued into
        // AlreadyDone.
        while (late.Step()) {
        }
        QCOMPARE(late.Result().status, ScheduledSearchResult::AlreadyDone);
    }

    // The day's unit waits for the disk on a worker, and is committed in both files, as
    // another connection reads them, once the search says it is queued.
    void DayCommitsAside() {
        QVERIFY(AddMailing("m1", "5.3"));
        // Clears what AddMailing caused on this thread, so that the count covers the search alone.
        SyncWatch::Reset();
        const ScheduledSearchResult result = QueueScheduledMailings(QDate(2026, 3, 5));
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        QCOMPARE(result.status, ScheduledSearchResult::Queued);
        QCOMPARE(result.mailings, 1);
        // Separate connections see committed data only, whereas the application's own would also
        // show a change still waiting in its transaction.
        Database archive, scheduler;
        QVERIFY(archive.Open(App().DBMailArchive.DatabaseFile(), App().DBMailArchive.EncryptionKey()));
        QVERIFY(scheduler.Open(App().DBScheduler.DatabaseFile(), App().DBScheduler.EncryptionKey()));
        QCOMPARE(archive.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Archive")).toInt(), 1);
        QCOMPARE(scheduler.SelectValue(QStringLiteral("SELECT LastScheduledMailingsExecutionDate FROM Statistics")),
                 QVariant(QStringLiteral("2026-03-05 00:00:01")));
        // The scheduler's file is let go again: the next search attaches it anew.
        QVERIFY(App().DBMailArchive.AttachedFiles().isEmpty());
    }

    // A failed write rolls the whole day back; a missing Statistics record is made again.
    void FailureAndMissingStatistics() {
        QVERIFY(AddMailing("m1", "5.3"));
        QVERIFY(AddMailing("m2", "5.3"));
        // The first insert finds an empty table and passes; the second finds one row and is
        // refused. The failure thus comes when there is already something to roll back.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral(
            "CREATE TRIGGER RefuseSecond BEFORE INSERT ON Archive WHEN (SELECT count(*) FROM Archive) > 0 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QCOMPARE(QueueScheduledMailings(QDate(2026, 3, 5)).status, ScheduledSearchResult::Failed);
        // init() deletes rows, not triggers, so it has to go before the next search.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DROP TRIGGER RefuseSecond")));
        QCOMPARE(ArchiveRows().size(), 0);
        QCOMPARE(Stamp(), NeverDateTimeText());

        // With no record left, an UPDATE of the stamp would touch nothing and report no error, so
        // the search has to insert one.
        QVERIFY(App().DBScheduler.Exec(QStringLiteral("DELETE FROM Statistics")));
        QCOMPARE(QueueScheduledMailings(QDate(2026, 3, 5)).status, ScheduledSearchResult::Queued);
        QCOMPARE(ArchiveRows().size(), 2);
        const auto statistics = App().DBScheduler.Select(QStringLiteral("SELECT * FROM Statistics"));
        // Exactly one record, because Stamp() and init() treat the table as a single row.
        QCOMPARE(statistics.size(), 1);
        QCOMPARE(statistics.first().Text("LastScheduledMailingsExecutionDate"), QStringLiteral("2026-03-05 00:00:01"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ScheduledQueueTest)
#include "scheduledqueue_test.moc"
