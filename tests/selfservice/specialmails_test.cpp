// The special-mail queue over real encrypted databases: the four tasks (rows, Cc,
// recipients that get none), two requests served in order, a cancellation mid-request, a
// database failure that leaves nothing queued, another commit of its files waited for,
// and the queued rows sent by a run through the SMTP test server.
#include "OtherCommits.h"
#include "SelfServiceRunFixture.h"
#include "mail/MailDatabases.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "selfservice/HandledMails.h"
#include "selfservice/SpecialMailQueue.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "support/LetGoShouldItWait.h"
#include "support/MailServers.h"
#include "support/ProfileRowsByHand.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QPointer>
#include <QtTest>

using namespace SelfServiceFixture;

namespace {
// One queued mail reduced to the text that the tests compare: to and cc hold addresses joined by
// commas, and date is the AdditionDate exactly as stored.
struct Row {
    QString to, cc, subject, date;
};

// The queued rows, read back as messages, sorted by recipient and subject.
QList<Row> Queued() {
    QList<Row> out;
    // The message is parsed back from its raw text, so the tests check what a run would send and
    // not what the queue believes it wrote.
    for (const DatabaseRow& r : App().DBMailArchive.Select("SELECT RawMessage, AdditionDate FROM CommandMails")) {
        const OutgoingMessage m = OutgoingMessage::Parse(r.Text("RawMessage").toUtf8());
        out.append({m.ToAddresses().join(u','), m.CopyAddresses().join(u','), m.Subject(), r.Text("AdditionDate")});
    }
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.to + a.subject < b.to + b.subject; });
    return out;
}

QStringList Summary(const QList<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << r.to + u'|' + r.cc + u'|' + r.subject;
    return out;
}

// Serves every waiting request in order; returns the end state of each. Steps follow one
// another at once (each recipient's commit is looked at until it is on the disk), within
// a budget that ends a queue that never ends.
QList<int> Serve(SpecialMailQueue& queue, const std::function<void(SpecialMailQueue&)>& perStep = {}) {
    QList<int> states;
    // StartNext makes the next waiting request the Current one and returns false when none waits,
    // which ends the loop.
    while (queue.StartNext()) {
        // Each request gets a fresh budget. One that runs out of time still has its state
        // recorded, so the caller's comparison fails instead of the test hanging.
        const QDeadlineTimer budget(TestBudget(60000));
        // perStep is called only after a step that reports more work, so whatever it changes is
        // seen by the next Step at the earliest.
        while (queue.Step() && !budget.hasExpired())
            if (perStep) perStep(queue);
        // Current still points to the request after its last step, so its end state can be read
        // here: 100 for a request served to its end, 99 for a cancelled one, 98 after a database
        // failure.
        states << StatusNumber(queue.Current->progress.status);
    }
    return states;
}
}  // namespace

// The databases are opened once and shared by all tests, while init empties and refills the tables
// before each test function and each data row. Queued mails may therefore be left behind by a
// test, but changes to the schema, such as a trigger, are not undone by init.
class SpecialMailsTest : public QObject {
    Q_OBJECT
    MailDatabases databases;

private Q_SLOTS:
    // A failure here keeps Qt Test from running any of the test functions, so they can rely on
    // open databases.
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        InitializeMailLibrary();
        QVERIFY(databases.Open());
        QVERIFY(SelfServiceRunFixture::OpenRunFiles());
    }

    void init() {
        // The old rows go first, so that Populate and the profiles added below start from empty
        // tables and no test sees another's mails.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        MailDatabases::ResetSettings();
        QVERIFY(Populate());
        // Must follow Populate, since an UPDATE reaches only rows that exist. Each subject starts
        // with the language's label and names the kind of mail, so "German goodbye Sports" shows
        // at once which language, which text and which list were used.
        QVERIFY(App().DBMailingLanguages.Exec(
            "UPDATE Languages SET ProfileDataSubject = Label || ' profile', ProfileDataMessageBody = '<.BasicProfileText>', "
            "WelcomeSubject = Label || ' welcome <.ListLabel>', WelcomeMessageBody = 'Hi', "
            "GoodbyeSubject = Label || ' goodbye <.ListLabel>', GoodbyeMessageBody = 'Bye'"));
        QVERIFY(MailDatabases::AddList("Offers", "Offers"));
        // A profile whose language has no texts.
        QVERIFY(AddProfile("nolang@example.org", "Klingon", "News,OK,2024-01-01 00:00:00|"));
        // Entries of every state, and labels that share letters.
        QVERIFY(AddProfile("multi@example.org", "English",
                           "News,OK,2024-01-01 00:00:00|Events,OPTIN,2024-01-01 00:00:00|Offers,OK,2024-01-01 00:00:00|"
                           "NewsLetter,OPTOUT,2024-01-01 00:00:00|"));
        App().ConfigDetails["ForwardAllMails"] = false;
    }

    // The rows column follows the sort order of Queued. The failed column counts recipients who
    // got no mail at all, so it cannot be worked out from the number of rows.
    void Tasks_data() {
        QTest::addColumn<SpecialMailTask>("task");
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("rows");  // to|cc|subject
        QTest::addColumn<int>("failed");
        const QStringList three{"anna@example.org", "nobody@example.org", "nolang@example.org"};
        // Of the three, only anna gets a mail. The other two count as failed without stopping the
        // request or changing its end state.
        QTest::newRow("profile mail") << SpecialMailTask::ProfileMail << three << false
                                      << QStringList{"anna@example.org||English profile"} << 2;
        // The address keeps its capitals in the queued message.
        QTest::newRow("profile mail with copies") << SpecialMailTask::ProfileMail << QStringList{"Bert@Example.org"} << true
                                                  << QStringList{"Bert@Example.org|copy@example.org|German profile"} << 0;
        QTest::newRow("welcome all lists")
            << SpecialMailTask::WelcomeMailAllLists << QStringList{"multi@example.org", "anna@example.org", "nobody@example.org"} << false
            << QStringList{"anna@example.org||English welcome News", "multi@example.org||English welcome News",
                           "multi@example.org||English welcome Offers"}
            << 1;
        // A recipient named twice gets two mails; duplicates are not merged. The list comes from
        // the request and needs no OK entry: the row above yields only News for anna, yet Sports
        // is queued here.
        QTest::newRow("welcome one list") << SpecialMailTask::WelcomeMailSingleList << QStringList{"anna@example.org", "anna@example.org"}
                                          << false
                                          << QStringList{"anna@example.org||English welcome Sports",
                                                         "anna@example.org||English welcome Sports"}
                                          << 0;
        QTest::newRow("goodbye") << SpecialMailTask::GoodbyeMailSelectedUsers << QStringList{"Bert@Example.org", "nolang@example.org"}
                                 << false << QStringList{"Bert@Example.org||German goodbye Sports"} << 1;
        // A request without recipients still ends with 100 and writes nothing. The date loop in
        // Tasks then has no pass, so first() is not called on an empty list.
        QTest::newRow("nobody") << SpecialMailTask::ProfileMail << QStringList{} << false << QStringList{} << 0;
    }
    void Tasks() {
        QFETCH(SpecialMailTask, task);
        QFETCH(QStringList, recipients);
        QFETCH(bool, forward);
        QFETCH(QStringList, rows);
        QFETCH(int, failed);
        App().ConfigDetails["ForwardAllMails"] = forward;
        SpecialMailQueue queue;
        // "Sports" is passed with every task, but only the single-list welcome and the goodbye
        // mail are expected to use it.
        const SharedSpecialMailJob request = queue.Enqueue({task, recipients, "Sports", true});
        QCOMPARE(request->progress.status, EngineStatus::Waiting);
        QCOMPARE(Serve(queue), QList<int>{100});
        const QList<Row> queued = Queued();
        QCOMPARE(Summary(queued), rows);
        // The total counts entries as given, so the address named twice counts as 2.
        QCOMPARE(request->progress.totalRecipients, recipients.size());
        QCOMPARE(request->progress.queuedMails, rows.size());
        QCOMPARE(request->progress.failedRecipients, failed);
        // One date for the whole request.
        for (const Row& r : queued) QCOMPARE(r.date, queued.first().date);
        const QString summary = SpecialMailQueue::Summary(request->progress);
        QCOMPARE(summary.split(u'\n').size(), 4);
        QVERIFY(summary.contains("     ...totally queued mails: " + QString::number(rows.size())));
        if (failed > 0) QVERIFY(ReadLog().contains(QString("No mail could be queued for %1 recipient(s)").arg(failed)));
    }

    // Two requests started back to back (as the add-subscriber dialog does): both are
    // served, in order, each with its own progress.
    void TwoRequestsInOrder() {
        SpecialMailQueue queue;
        const SharedSpecialMailJob first = queue.Enqueue({SpecialMailTask::ProfileMail, {"anna@example.org"}, {}, false});
        const SharedSpecialMailJob second =
            queue.Enqueue({SpecialMailTask::WelcomeMailAllLists, {"anna@example.org"}, {}, false});
        QVERIFY(queue.StartNext());
        // The queue works on the same job that Enqueue returned, which is why the caller can
        // follow the progress through its own handle.
        QCOMPARE(queue.Current, first);
        while (queue.Step()) QCOMPARE(second->progress.status, EngineStatus::Waiting);
        QCOMPARE(first->progress.status, EngineStatus::MailsQueued);
        QVERIFY(queue.StartNext());
        QCOMPARE(queue.Current, second);
        while (queue.Step()) {}
        QCOMPARE(second->progress.status, EngineStatus::MailsQueued);
        // A served request is not offered again.
        QVERIFY(!queue.StartNext());
        QCOMPARE(Summary(Queued()), QStringList({"anna@example.org||English profile", "anna@example.org||English welcome News"}));
    }

    // A cancellation keeps the rows queued so far and adds none after it.
    void CancellationKeepsRowsSoFar() {
        QStringList many;
        // Six equal recipients would give six mails, so a cancellation after the second has four
        // left to hold back.
        for (int i = 0; i < 6; ++i) many << "anna@example.org";
        SpecialMailQueue queue;
        const SharedSpecialMailJob request = queue.Enqueue({SpecialMailTask::ProfileMail, many, {}, true});
        const QList<int> states = Serve(queue, [](SpecialMailQueue& q) {
            // The flag is only a request: it is set between two steps, and the queue acts on it in
            // a later Step. Setting it again while the count stays at 2 changes nothing.
            if (q.Current->progress.queuedMails == 2) q.Current->progress.cancellationRequested = true;
        });
        QCOMPARE(states, QList<int>{99});
        QCOMPARE(Queued().size(), 2);
        QCOMPARE(request->progress.queuedMails, 2);
        // Nothing is left open on the archive connection.
        QVERIFY(!App().DBMailArchive.InTransaction());
    }

    // A database failure removes every row of the request and ends with 98.
    void DatabaseFailureLeavesNothing() {
        // A row that does not belong to the request; it must survive when the request's own rows
        // are removed.
        QVERIFY(App().DBMailArchive.Exec("INSERT INTO CommandMails (Identifier, RawMessage, AdditionDate) "
                                         "VALUES ('other', 'x', '2026-01-01 00:00:00')"));
        // The third insert fails.
        QVERIFY(App().DBMailArchive.Exec(
            "CREATE TRIGGER RefuseThird BEFORE INSERT ON CommandMails WHEN (SELECT COUNT(*) FROM CommandMails) >= 3 "
            "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END"));
        SpecialMailQueue queue;
        const SharedSpecialMailJob request =
            queue.Enqueue({SpecialMailTask::ProfileMail, {"anna@example.org", "anna@example.org", "anna@example.org", "anna@example.org"}, {}, true});
        QCOMPARE(Serve(queue), QList<int>{98});
        // The trigger would otherwise stay in the shared database and refuse inserts of later
        // tests.
        QVERIFY(App().DBMailArchive.Exec("DROP TRIGGER RefuseThird"));
        const auto left = App().DBMailArchive.Select("SELECT Identifier FROM CommandMails");
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().Text("Identifier"), QStringLiteral("other"));
        QVERIFY(ReadLog().contains("WMain.ThreadQueueSpecialMails: A database error occurred"));
        QVERIFY(!App().DBMailArchive.InTransaction());
    }

    // Another commit keeps a file that a recipient's unit writes, its worker held at the
    // disk: the queue rests meanwhile rather than end that commit on the window's thread
    // (which would wait there for the disk), and serves the recipient once it has ended.
    void WaitsForAnotherCommitOfItsFiles_data() {
        QTest::addColumn<OtherCommit>("kind");
        QTest::newRow("a send's archive row") << OtherCommit::Archive;
        QTest::newRow("a Save of the lists, the profiles attached") << OtherCommit::ListsWithProfiles;
    }
    void WaitsForAnotherCommitOfItsFiles() {
        QFETCH(OtherCommit, kind);
        HeldOtherCommit other;
        QVERIFY2(other.Start(kind), qPrintable(other.failure));

        SpecialMailQueue queue;
        const SharedSpecialMailJob request = queue.Enqueue({SpecialMailTask::ProfileMail, {"anna@example.org"}, {}, false});
        QVERIFY(queue.StartNext());
        // Should a step block on the held commit, this helper releases it, so the test ends with a
        // failure instead of a deadlock.
        LetGoShouldItWait helper([&other] { other.held.Release(); }, 5000);
        bool stepsGoOn = true;
        // Step stands first in the condition, so it is called all four times even after one call
        // has returned false.
        for (int step = 0; step < 4; ++step) stepsGoOn = queue.Step() && stepsGoOn;
        // Read before the test's own release below; later it could not show whether a step had let
        // the commit go.
        const bool heldThroughout = other.held.Holding();
        QVERIFY2(!helper.Returned() && heldThroughout, "a step of the queue ended the other commit");
        QVERIFY(stepsGoOn);
        QCOMPARE(request->progress.queuedMails, 0);
        QVERIFY(!other.told);

        other.held.Release();
        // The waiting macro runs the event loop, through which the other commit can report its
        // end.
        QTRY_VERIFY_WITH_TIMEOUT(other.told, TestBudget(20000));
        QVERIFY(other.committed);
        const QDeadlineTimer budget(TestBudget(60000));
        while (queue.Step() && !budget.hasExpired()) QCoreApplication::processEvents();
        QCOMPARE(request->progress.status, EngineStatus::MailsQueued);
        QCOMPARE(Summary(Queued()), QStringList{"anna@example.org||English profile"});
        // Neither commit is lost: the other one's change is stored beside the queued mail.
        QCOMPARE(WrittenByOtherCommit(kind), QStringLiteral("Changed"));
    }

    // The rows of a request leave with the next run, to the To and Cc of each message.
    void QueuedRowsSentByARun() {
        TestCertificates certificates;
        QVERIFY(certificates.IsValid());
        ScopedCaFile ca(certificates.CaFile());
        Pop3TestServer pop3(certificates);
        // No message is put into this mailbox, so the mails of the run can come only from the
        // queue.
        pop3.AddUser("box", "pw-box");
        QVERIFY2(pop3.Start(), qPrintable(pop3.Error()));
        SmtpTestServer::Options options;
        options.tls = false;
        SmtpTestServer smtp(certificates, options);
        QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
        Dictionary& c = App().ConfigDetails;
        // Must be set before the request is served, because the Cc is written into the message
        // when it is queued.
        c["ForwardAllMails"] = true;
        c["POPServerAddress"] = "127.0.0.1";
        c["POPPort"] = QString::number(pop3.Port());
        c["POPConnectionMethod"] = 0;
        c["POPAuthenticationType"] = 0;
        c["POPUserName"] = "box";
        c["POPPassword"] = "pw-box";
        c["SMTPServerAddress"] = "127.0.0.1";
        c["SMTPPort"] = QString::number(smtp.Port());
        c["SMTPConnectionMethod"] = 0;
        c["SMTPUserName"] = QString();
        c["ScheduledMailingsStatus"] = false;

        SpecialMailQueue queue;
        queue.Enqueue({SpecialMailTask::WelcomeMailAllLists, {"multi@example.org", "anna@example.org"}, {}, true});
        QCOMPARE(Serve(queue), QList<int>{100});
        QCOMPARE(Queued().size(), 3);
        SelfServiceRunFixture::Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QStringList sent;
        for (const QJsonObject& e : smtp.Envelopes()) {
            QStringList rcpts;
            for (const QJsonValue& r : e.value("rcpt_tos").toArray()) rcpts << r.toString();
            // Addresses are sorted within each envelope and the envelopes among themselves, so the
            // order of sending does not matter.
            rcpts.sort();
            sent << rcpts.join(u',');
        }
        sent.sort();
        // To and Cc share one envelope: three queued mails arrive as three envelopes with two
        // recipients each, not as six.
        QCOMPARE(sent, QStringList({"anna@example.org,copy@example.org", "copy@example.org,multi@example.org",
                                    "copy@example.org,multi@example.org"}));
        // The run removes the rows it has sent, so a later run would not send them again.
        QCOMPARE(Queued().size(), 0);
    }

private:
    static QString ReadLog() {
        // Returns an empty text when the log cannot be opened, which makes the callers' contains
        // checks fail.
        QFile file(MyLog::LogFilePath(0));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Runs with a core application only, so events work without a display.
QTEST_GUILESS_MAIN(SpecialMailsTest)
#include "specialmails_test.moc"
