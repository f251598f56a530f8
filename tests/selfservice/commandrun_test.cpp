// Command mails through whole self-service runs (Dovecot mailbox, run, stored profile
// and SMTP server): the unchanged-field marker of a profile edit in every field, a
// failed read during the analysis that keeps the mail for the next run, and the answers
// to unsafe errors with the strict security rules switched off.
#include "SelfServiceRunFixture.h"
#include "mail/MailDatabases.h"
#include "platform/DateTimes.h"
#include "selfservice/HandledMails.h"
#include "selfservice/SelfServiceClock.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "support/MailServers.h"
#include "support/MailSettings.h"
#include "support/ProfileRowsByHand.h"

#include <QJsonArray>
#include <QtTest>
#include <sqlite3.h>

using namespace SelfServiceFixture;
using SelfServiceRunFixture::Run;

namespace {
const QString kT = QStringLiteral("2026-03-04 10:11:12");
const QString kAlice = QStringLiteral("alice@example.org");
const QString kD = QStringLiteral("2024-01-01 00:00:00");

// The thirteen fields of an edit: what Alice's profile holds, and what the mail asks for.
const QStringList kColumns = {"Salutation",   "FirstName",    "LastName",     "CustomField1", "CustomField2",
                              "CustomField3", "CustomField4", "CustomField5", "CustomField6", "Language"};
const QStringList kStored = {"Ms", "Alice", "Smith", "a1", "a2", "a3", "a4", "a5", "a6", "German"};
const QStringList kAsked = {"Dr", "Alicia", "Jones", "n1", "n2", "n3", "n4", "n5", "n6", "English"};
const QString kStoredLists = "News,OK," + kD + "|Sports,OK," + kD + "|";

QString ReadLog() {
    QFile file(MyLog::LogFilePath(0));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int Rows(Database& db, const QString& table) { return db.SelectValue("SELECT COUNT(*) FROM " + table).toInt(); }

bool AddAlice(const QString& status = QStringLiteral("OK")) {
    QVariantList values{kAlice};
    for (const QString& value : kStored) values << value;
    values << kStoredLists << status;
    return ProfileRowsByHand::Exec(App().DBUserProfiles, 
        "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, CustomField1, CustomField2, "
        "CustomField3, CustomField4, CustomField5, CustomField6, Language, SubscribedLists, ProfileStatus, "
        "ProfileQuality, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 50, "
        "'2024-01-02 03:04:05', '2024-05-06 07:08:09')",
        values);
}

DatabaseRow AliceRow() {
    const auto rows = App().DBUserProfiles.Select("SELECT * FROM UserProfiles WHERE EMailAddress = ?", {kAlice});
    return rows.isEmpty() ? DatabaseRow() : rows.first();
}

// "rcpt1,rcpt2" of every envelope the server accepted from the given one on, sorted.
QStringList Envelopes(const SmtpTestServer& server, qsizetype from) {
    QStringList out;
    const auto all = server.Envelopes();
    for (qsizetype i = from; i < all.size(); ++i) {
        QStringList rcpts;
        for (const QJsonValue& r : all.at(i).value("rcpt_tos").toArray()) rcpts << r.toString().toLower();
        rcpts.sort();
        out << rcpts.join(u',');
    }
    out.sort();
    return out;
}

QString DataFrom(const SmtpTestServer& server, qsizetype from) {
    QString all;
    const auto envelopes = server.Envelopes();
    for (qsizetype i = from; i < envelopes.size(); ++i) all += envelopes.at(i).value("data").toString() + u'\n';
    return all;
}
// A fault on the profile file's reads, put in by the engine's authorizer: reads of
// Language fail ("profile"), or reads of ProfileStatus by a statement that reads no
// Language, which is the blocked-profile check alone ("blocked").
struct ReadFault {
    static inline QString kind;
    static inline bool sawLanguage = false;
    static int Authorize(void*, int action, const char* table, const char* column, const char*, const char*) {
        if (action == SQLITE_SELECT) sawLanguage = false;
        if (action != SQLITE_READ || qstrcmp(table, "UserProfiles") != 0) return SQLITE_OK;
        if (qstrcmp(column, "Language") == 0) {
            sawLanguage = true;
            return kind == u"profile" ? SQLITE_DENY : SQLITE_OK;
        }
        return kind == u"blocked" && qstrcmp(column, "ProfileStatus") == 0 && !sawLanguage ? SQLITE_DENY : SQLITE_OK;
    }
    static void Set(const QString& what) {
        kind = what;
        sqlite3_set_authorizer(App().DBUserProfiles.Handle(), what.isEmpty() ? nullptr : &ReadFault::Authorize, nullptr);
    }
};

// A non-delivery report quoting the returned message's headers with its tag.
QByteArray Bounce(const QString& address) {
    const QString identifier = QStringLiteral("2026-01-02 03:04:05 ... 12345678987654");
    const QByteArray tag = (identifier + u' ' + CommandTokens::Make(address, "Returned", identifier)).toUtf8();
    return RawMail("MAILER-DAEMON@mx.example.net", "Undelivered Mail Returned to Sender",
                   "The mail could not be delivered.\r\n\r\n--- The returned message ---\r\nTo: <" + address.toUtf8() +
                       ">\r\nSubject: News\r\nX-MailerIDTag: " + tag + "\r\n");
}

int Quality(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?", {address}).toInt();
}
}  // namespace

class CommandRunTest : public QObject {
    Q_OBJECT
    MailDatabases databases;
    TestCertificates certificates;
    std::unique_ptr<ScopedCaFile> ca;
    std::unique_ptr<Pop3TestServer> pop3;
    std::unique_ptr<SmtpTestServer> smtp;
    QString user;

    void UseMailbox(const QString& name) {
        user = name;
        App().ConfigDetails["POPUserName"] = name;
        App().ConfigDetails["POPPassword"] = "pw-" + name;
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY(certificates.IsValid());
        ca = std::make_unique<ScopedCaFile>(certificates.CaFile());
        QVERIFY(databases.Open());
        QVERIFY(SelfServiceRunFixture::OpenRunFiles());
        pop3 = std::make_unique<Pop3TestServer>(certificates);
        for (const char* name : {"edit", "failing", "lenient"})
            pop3->AddUser(QLatin1String(name), QStringLiteral("pw-") + QLatin1String(name));
        QVERIFY2(pop3->Start(), qPrintable(pop3->Error()));
        SmtpTestServer::Options options;
        options.tls = false;
        smtp = std::make_unique<SmtpTestServer>(certificates, options);
        QVERIFY2(smtp->Start(), qPrintable(smtp->Error()));
    }

    void init() {
        QVERIFY(SelfServiceRunFixture::PrepareRun(pop3->Port(), smtp->Port()));
        Dictionary& c = App().ConfigDetails;
        // Every custom field open to commands: only the marker keeps one as stored.
        for (int n = 1; n <= 6; ++n) c[QStringLiteral("CustomField%1InternalUseFlag").arg(n)] = false;
        SelfServiceClock::Set(ParseSqlDateTime(kT));
    }

    void cleanupTestCase() { SelfServiceClock::Set(QDateTime()); }

    // An edit whose fields hold the one-character NUL marker: every such field stays as
    // stored, every other field takes the asked value. The mail asks to subscribe to
    // NewsLetter, to leave Sports and to disable the profile.
    void UnchangedFieldMarker_data() {
        QTest::addColumn<QList<int>>("marked");  // the fields (1 to 13) that hold the marker
        for (int field = 1; field <= 13; ++field)
            QTest::addRow("field %d", field) << QList<int>{field};
        QTest::newRow("fields 1 to 9") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QList<int> all;
        for (int field = 1; field <= 13; ++field) all << field;
        QTest::newRow("every field") << all;
    }
    void UnchangedFieldMarker() {
        QFETCH(QList<int>, marked);
        UseMailbox("edit");
        QVERIFY(AddAlice());
        const QString marker(QChar(u'\0'));
        QStringList fields = kAsked;
        fields << "NewsLetter" << "Sports" << "0";
        for (int field : marked) fields[field - 1] = marker;
        QVERIFY(pop3->AddMessage(user, RawMail("Alice <alice@example.org>",
                                               CommandSubject("*EditProfile**" + fields.join(u'\t')))));
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(run.P().counts[CommandCount::EditProfile], 1);
        QCOMPARE(pop3->MessagesInMailbox(user), 0);

        const DatabaseRow alice = AliceRow();
        for (int i = 0; i < kColumns.size(); ++i) {
            const QString expected = marked.contains(i + 1) ? kStored.at(i) : kAsked.at(i);
            QVERIFY2(alice.Text(kColumns.at(i)) == expected,
                     qPrintable(kColumns.at(i) + ": \"" + alice.Text(kColumns.at(i)) + "\", expected " + expected));
        }
        const QString lists = alice.Text("SubscribedLists");
        QCOMPARE(lists.contains("NewsLetter,OPTIN," + kT + "|"), !marked.contains(11));
        QCOMPARE(lists.contains("Sports,OK," + kD + "|"), marked.contains(12));
        QVERIFY(lists.startsWith("News,OK," + kD + "|"));
        QCOMPARE(alice.Text("ProfileStatus"), marked.contains(13) ? QString("OK") : QString("DISABLED"));
        QCOMPARE(alice.Text("UpdateDate"), kT);
        // The profile-data reply went out, and it shows no marker.
        QVERIFY(Envelopes(*smtp, before).contains(kAlice));
        QVERIFY(!DataFrom(*smtp, before).contains(QChar(u'\0')));
    }

    // A read or write that fails while a mail is handled ends the run with the database
    // failure and a log line naming the engine's error; the mail stays in the mailbox,
    // nothing is counted as refused, and the next run handles it.
    void FailedQueryKeepsTheMail_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("logged");
        QTest::newRow("blocked-profile check")
            << "blocked"
            << "WMain.ThreadSelfService: The command mail 1 could not be analysed (checking for a blocked profile): "
               "DB engine error... 23: access to UserProfiles.ProfileStatus is prohibited";
        QTest::newRow("sender's profile")
            << "profile"
            << "WMain.ThreadSelfService: The command mail 1 could not be analysed (reading the sender's profile): "
               "DB engine error... 23: access to UserProfiles.Language is prohibited";
        QTest::newRow("quality of a returned mail")
            << "quality"
            << "WMain.ThreadSelfService: The quality of the profile named by returned mail 1 could not be lowered: "
               "DB engine error... 1811: quality refused";
    }
    void FailedQueryKeepsTheMail() {
        QFETCH(QString, fault);
        QFETCH(QString, logged);
        UseMailbox("failing");
        // A returned mail for the quality, a profile request otherwise (its tag made
        // with the secret that the world holds now).
        QVERIFY(pop3->AddMessage(user, fault == u"quality" ? Bounce(QStringLiteral("anna@example.org"))
                                                           : RawMail("anna@example.org", CommandSubject("*ShowProfile**"))));
        const qsizetype before = smtp->Envelopes().size();
        if (fault == u"quality")
            QVERIFY(App().DBUserProfiles.Exec("CREATE TRIGGER RefuseQuality BEFORE UPDATE OF ProfileQuality ON UserProfiles "
                                              "BEGIN SELECT RAISE(ABORT, 'quality refused'); END"));
        else
            ReadFault::Set(fault);
        {
            Run run;
            const EngineStatus status = run.Go();
            ReadFault::Set(QString());
            QVERIFY(App().DBUserProfiles.Exec("DROP TRIGGER IF EXISTS RefuseQuality"));
            QCOMPARE(status, EngineStatus::MailDatabaseFailure);
            QCOMPARE(run.P().counts[CommandCount::SecurityAlerts], 0);
            QCOMPARE(run.P().counts[CommandCount::UnknownMail], 0);
        }
        QVERIFY2(ReadLog().contains(logged), qPrintable(ReadLog().right(600)));
        QCOMPARE(pop3->MessagesInMailbox(user), 1);
        QCOMPARE(Rows(App().DBMailArchive, "HandledMails"), 0);
        QCOMPARE(Quality(QStringLiteral("anna@example.org")), 50);

        // Once the database answers again, the next run handles the mail.
        Run next;
        QCOMPARE(next.Go(), EngineStatus::Finished);
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        if (fault == u"quality") {
            QCOMPARE(Quality(QStringLiteral("anna@example.org")), 40);
            QCOMPARE(next.P().counts[CommandCount::ReturnedMail], 1);
        } else {
            QCOMPARE(Envelopes(*smtp, before), QStringList({"anna@example.org"}));
            QCOMPARE(next.P().counts[CommandCount::ShowProfile], 1);
        }
    }

    // Errors found before a profile is known are answered only with the strict security
    // rules off; the sender's other errors are answered either way; a refused mail never.
    // Nothing is carried out and every mail leaves the mailbox.
    void StrictSecurityRules_data() {
        QTest::addColumn<bool>("strict");
        QTest::addColumn<QByteArray>("mail");
        QTest::addColumn<QString>("answered");  // the reply's recipient; empty: no reply
        QTest::addColumn<QString>("errors");    // the error texts in the reply
        QTest::addColumn<CommandCount>("counter");  // the counter that rose
        const QByteArray stranger = "Nina <new@example.org>";
        const QByteArray show = CommandSubject("*ShowProfile**");
        const QByteArray edit = CommandSubject("*EditProfile**Ms\tNina\tNew\t\t\t\t\t\t\tEnglish\tNews\t\t1");
        const QByteArray internal = CommandSubject("*SubscribeList*Intern**");
        const QByteArray leave = CommandSubject("*RemoveFromList*Nope**");
        for (const bool strict : {true, false}) {
            const QString answered = strict ? QString() : QStringLiteral("new@example.org");
            const char* mode = strict ? "strict" : "lenient";
            QTest::addRow("%s: profile from a stranger", mode)
                << strict << RawMail(stranger, show) << answered << "English: no profile" << CommandCount::UnknownMail;
            QTest::addRow("%s: edit from a stranger", mode)
                << strict << RawMail(stranger, edit) << answered << "English: no profile" << CommandCount::UnknownMail;
            QTest::addRow("%s: internal list for a stranger", mode)
                << strict << RawMail(stranger, internal) << answered << "English: no list" << CommandCount::UnknownMail;
            QTest::addRow("%s: missing list for a subscriber", mode)
                << strict << RawMail("anna@example.org", leave) << "anna@example.org"
                << "English: no list\r\nEnglish: illogical" << CommandCount::UnknownMail;
            QTest::addRow("%s: blocked profile", mode)
                << strict << RawMail("blocked@example.org", show) << QString() << QString() << CommandCount::SecurityAlerts;
        }
    }
    void StrictSecurityRules() {
        QFETCH(bool, strict);
        QFETCH(QByteArray, mail);
        QFETCH(QString, answered);
        QFETCH(QString, errors);
        QFETCH(CommandCount, counter);
        UseMailbox("lenient");
        App().ConfigDetails["StrictSecurityRules"] = strict;
        QVERIFY(pop3->AddMessage(user, mail));
        const qsizetype before = smtp->Envelopes().size();
        Run run;
        QCOMPARE(run.Go(), EngineStatus::Finished);
        QCOMPARE(pop3->MessagesInMailbox(user), 0);
        QCOMPARE(run.P().counts[counter], 1);
        QCOMPARE(Envelopes(*smtp, before), answered.isEmpty() ? QStringList() : QStringList{answered});
        if (!answered.isEmpty()) {
            const QString data = DataFrom(*smtp, before);
            QVERIFY(data.contains("Subject: System reply"));
            QVERIFY2(data.contains("Errors: " + errors), qPrintable(data));
        }
        // Nothing carried out: no profile made, no reply but the error reply queued.
        QCOMPARE(Rows(App().DBUserProfiles, "UserProfiles"), 3);
        QCOMPARE(Rows(App().DBMailArchive, "CommandMails"), 0);
        QCOMPARE(Rows(App().DBMailArchive, "HandledMails"), 1);
    }
};

QTEST_GUILESS_MAIN(CommandRunTest)
#include "commandrun_test.moc"
