// Proof of the sender: the token format, the tokens that really built messages carry in
// their command links and "X-MailerIDTag", a bounce made from such a message, and the
// life of the installation's secret in the settings file.
#include "SelfServiceFixture.h"
#include "sending/RecipientMessage.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/CommandRecognition.h"
#include "selfservice/HandledMails.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SubjectDecoding.h"
#include "settings/DefaultConfiguration.h"
#include "storage/CommandTokenSecret.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/SettingsExchange.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

using namespace SelfServiceFixture;

// There is no shared setup: tests that need databases or a settings file open their own. Qt Test
// runs the functions in the order they are declared.
class TokensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void PinnedVectors() {
        QByteArray secret;
        // The bytes 0 to 31 in order. They are appended one by one, so the leading zero byte
        // counts like the others and does not end the text.
        for (int i = 0; i < 32; ++i) secret += char(i);
        // The expected texts pin the token format. If Make gave other results, links in mails
        // already delivered would no longer be accepted.
        QCOMPARE(CommandTokens::Make(secret, "Someone@Example.org", "ConfirmOptIn", "Weekly"),
                 QString("xkurc3rdynxcmugl5fys"));
        QCOMPARE(CommandTokens::Make(secret, "someone@example.org", "DeleteProfile", ""), QString("nk2q5ziftb7oaw3slzwl"));
        // For a returned mail the last argument is the date and number part of the message's tag,
        // not a list label.
        QCOMPARE(CommandTokens::Make(secret, "someone@example.org", "Returned", "2026-01-02 03:04:05 ... 12345678987654"),
                 QString("ygpxfifxgipzp3yizal6"));
        QVERIFY(CommandTokens::IsValid(secret, "XKAJM2ZCIWBJWYVI1AJR", "someone@example.org", "ConfirmOptIn", "Weekly"));
        // Only the last character differs, t instead of s.
        QVERIFY(!CommandTokens::IsValid(secret, "xkuch4efvmulqlfe6hqy", "someone@example.org", "ConfirmOptIn", "Weekly"));
        QVERIFY(!CommandTokens::IsValid(secret, "", "someone@example.org", "ConfirmOptIn", "Weekly"));
        // An empty secret proves nothing, even with a token that is valid under the real one.
        QVERIFY(!CommandTokens::IsValid(QByteArray(), "xkurc3rdynxcmugl5fys", "someone@example.org", "ConfirmOptIn",
                                        "Weekly"));
    }

    // Messages built for two recipients: every command text decodes to a command whose
    // token proves its own recipient only; the tag carries the returned-mail token.
    void BuiltMessagesCarryTokens() {
        MailDatabases databases;
        QVERIFY(databases.Open());
        QVERIFY(Populate());
        QString body;
        // Five names, each as a link and as a subject, give the ten commands counted below. The
        // square brackets mark where each value starts and ends in the finished text.
        for (const char* name : {"RemoveFromList", "ShowProfile", "DeleteProfile", "OptInConfirm", "OptOutConfirm"})
            body += QStringLiteral("[<.%1Link>]\n[<.%1Subject>]\n").arg(QLatin1String(name));
        for (const QString& recipient : {QStringLiteral("anna@example.org"), QStringLiteral("Bert@Example.org")}) {
            const QString other = recipient.startsWith(u'a') ? "Bert@Example.org" : "anna@example.org";
            const OutgoingMessage message = BuildEmailMessage(recipient, "News", body, QString(), false, QString(), "News");
            QVERIFY(!message.IsNull());
            // The message is turned into bytes and read back, so the commands are taken from the
            // text a recipient would get.
            const QString text = ReceivedMail::FromRaw(message.ToBytes()).BodyPlainText;
            static const QRegularExpression item("\\[([^\\]]*)\\]");
            int commands = 0;
            for (auto it = item.globalMatch(text); it.hasNext();) {
                QString value = it.next().captured(1);
                if (value.startsWith("mailto:")) {
                    QVERIFY2(value.startsWith("mailto:system@example.org?Subject="), qPrintable(value));
                    // A link carries the subject percent-encoded. Decoded, it has the same form as
                    // the plain subject items, so both go through the same checks.
                    value = QUrl::fromPercentEncoding(value.section("?Subject=", 1).toLatin1());
                }
                QVERIFY2(value.startsWith("#!"), qPrintable(value));
                // The same command is analysed as if sent by each address. It must be recognised
                // both times, but the token may hold only for the recipient it was made for.
                for (const QString& sender : {recipient, other}) {
                    // Fresh results for each analysis, so that a flag set for one sender cannot
                    // carry over to the next.
                    CommandMailInfo info;
                    CommandMailCounts run;
                    AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail(sender.toUtf8(), value.toLatin1())), info, run);
                    QVERIFY(info.CommandMail != CommandMailKind::UnknownMail);
                    QCOMPARE(info.CommandTokenValidFlag, sender == recipient);
                }
                ++commands;
            }
            // Without this count the loop would also pass if the text held no items at all.
            QCOMPARE(commands, 10);
            // A link named in another letter case is made as well.
            const OutgoingMessage lower =
                BuildEmailMessage(recipient, "<.showprofilesubject>", "x", QString(), false, QString(), "News");
            QVERIFY2(lower.Subject().startsWith("#!"), qPrintable(lower.Subject()));

            const QString tag = message.MailerIDTag();
            static const QRegularExpression form("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\.\\.\\. \\d+ [a-z2-7]{20}$");
            QVERIFY2(form.match(tag).hasMatch(), qPrintable(tag));
            // The token follows the last blank and the signed text is everything before it. A tag
            // "2026-01-02 03:04:05 ... 12345678987654 ygpxfifxgipzp3yizal6" splits into the date
            // with its number and the 20 characters at the end.
            const qsizetype blank = tag.lastIndexOf(u' ');
            QVERIFY(CommandTokens::IsValid(tag.mid(blank + 1), recipient, "Returned", tag.left(blank)));
            QVERIFY(!CommandTokens::IsValid(tag.mid(blank + 1), other, "Returned", tag.left(blank)));

            // A bounce that quotes the message's headers after 40 lines of report text.
            QByteArray report;
            for (int i = 0; i < 40; ++i) report += "Delivery to the following recipient failed permanently.\r\n";
            const QByteArray sent = message.ToBytes();
            // Only the headers are quoted. The search finds the blank line after them, and the
            // added 2 keeps the line break of the last header.
            report += "\r\n" + sent.left(sent.indexOf("\r\n\r\n") + 2);
            CommandMailInfo info;
            CommandMailCounts run;
            QCOMPARE(AnalyzeCommandMail(ReceivedMail::FromRaw(RawMail("MAILER-DAEMON@mx.example.net",
                                                                      "Undelivered Mail Returned to Sender", report)),
                                        info, run),
                     AnalysisResult::Accepted);
            QCOMPARE(info.CommandMail, CommandMailKind::ReturnedMail);
            // The bounce comes from the mail system's address, so the recipient can be learned
            // only from the quoted headers.
            QCOMPARE(info.Recipient, recipient);
            QCOMPARE(run[CommandCount::ReturnedMail], 1);
        }
    }

    // The record of handled mails: known once recorded, gone with a rolled-back
    // transaction, pruned to the ids the mailbox still lists; added to an older file.
    void HandledMailRecord() {
        MailDatabases databases;
        QVERIFY(databases.Open());
        Database& db = App().DBMailArchive;
        // The key of a mailbox is the server and user name in lower case, trimmed and joined by a
        // blank, so a different spelling in the settings leads to the same records.
        const QString box = HandledMails::Mailbox(" POP.Example.org", "User");
        QCOMPARE(box, QString("pop.example.org user"));
        QCOMPARE(HandledMails::IsKnown(db, box, "id-1"), std::optional<bool>(false));
        // Recording needs an open transaction, so the record is kept or undone together with the
        // work done in it.
        QVERIFY(!HandledMails::Record(db, box, "id-1", QDateTime::currentDateTime()));  // no transaction
        QVERIFY(db.Begin());
        QVERIFY(HandledMails::Record(db, box, "id-1", QDateTime::currentDateTime()));
        QVERIFY(db.Rollback());
        QCOMPARE(HandledMails::IsKnown(db, box, "id-1"), std::optional<bool>(false));
        QVERIFY(db.Begin());
        for (const char* id : {"id-1", "id-2", "id-3"}) QVERIFY(HandledMails::Record(db, box, id, QDateTime::currentDateTime()));
        // The same id in a second mailbox, to show that lookups and removals stay within one
        // mailbox.
        QVERIFY(HandledMails::Record(db, "other box", "id-2", QDateTime::currentDateTime()));
        QVERIFY(db.Commit());
        QCOMPARE(HandledMails::IsKnown(db, box, "id-2"), std::optional<bool>(true));
        // Returns the recorded ids that the listing lacks. With id-1, id-2 and id-3 recorded and
        // id-1, id-3 and id-9 listed, that is id-2 alone; id-9 is listed but was not recorded and
        // is not returned.
        const std::optional<QStringList> gone = HandledMails::Unlisted(db, box, {"id-1", "id-3", "id-9"});
        QCOMPARE(gone, std::optional<QStringList>(QStringList{"id-2"}));
        QVERIFY(!HandledMails::Drop(db, box, *gone));  // no transaction
        QVERIFY(db.Begin());
        QVERIFY(HandledMails::Drop(db, box, *gone));
        QVERIFY(db.Commit());
        QCOMPARE(HandledMails::IsKnown(db, box, "id-1"), std::optional<bool>(true));
        QCOMPARE(HandledMails::IsKnown(db, box, "id-2"), std::optional<bool>(false));
        QCOMPARE(HandledMails::IsKnown(db, "other box", "id-2"), std::optional<bool>(true));
        QCOMPARE(HandledMails::IdOfText("abc"),
                 QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

        QVERIFY(db.Exec("DROP TABLE HandledMails"));
        // A lookup that fails gives no value rather than false, so a caller can tell an unreadable
        // record from a mail not yet handled.
        QCOMPARE(HandledMails::IsKnown(db, box, "id-1"), std::nullopt);
        QVERIFY(HandledMails::EnsureTable(db));
        QCOMPARE(HandledMails::IsKnown(db, box, "id-1"), std::optional<bool>(false));
    }

    // Without a secret the command texts keep their plain form.
    void NoSecretPlainForm() {
        QCOMPARE(SubjectDecoding::Decode(CommandSubject("*ShowProfile**")), QString("#!*ShowProfile**"));
        // Recognition only splits the text at the asterisks. "abc" comes back as the token
        // although it lacks the 20 characters of a real one; whether a token holds is decided
        // elsewhere.
        const auto recognized = CommandRecognition::Recognize("#!*RemoveFromList*News*abc**");
        QCOMPARE(recognized.label, QString("News"));
        QCOMPARE(recognized.token, QString("abc"));
    }

    // The secret: made once with the settings, kept over a reload and a reset, made for a
    // settings file without one, taken over by an import, masked on the sheet.
    void SecretLife() {
        TestHome home;
        QVERIFY(MyLog::Rotate());
        App().ConfigDetails = BuildConfiguration("english");
        // Removed beforehand, so the secret read back from the file must have been made by
        // DatabaseCreate.
        App().ConfigDetails.remove("CommandTokenSecret");
        QVERIFY(MyIdentity::DatabaseCreate());
        const QString secret = MyIdentity::ConfigRead().value("CommandTokenSecret").toString();
        QVERIFY(CommandTokenSecret::HasSecret({{"CommandTokenSecret", secret}}));

        // The settings in memory are replaced, so the value compared after the load can come only
        // from the file.
        App().ConfigDetails = BuildConfiguration("english");
        QVERIFY(MyIdentity::ConfigLoad());
        QCOMPARE(App().ConfigDetails.value("CommandTokenSecret").toString(), secret);
        QVERIFY(MyIdentity::ConfigReset());
        // A reset restores the defaults but must spare the secret, in memory and in the file, or
        // the links in mails already sent would stop working.
        QCOMPARE(App().ConfigDetails.value("CommandTokenSecret").toString(), secret);
        QCOMPARE(MyIdentity::ConfigRead().value("CommandTokenSecret").toString(), secret);
        QVERIFY(SettingsExchange::ConfigurationSheetText().contains("CommandTokenSecret: ********"));
        QVERIFY(!SettingsExchange::ConfigurationSheetText().contains(secret));

        // An older settings file without a secret gets one at its first load, stored at once.
        {
            // The braces close this connection before ConfigLoad uses the same file.
            Database db;
            QVERIFY(db.Open(MyIdentity::SettingsFile(), BuiltinKey()));
            QVERIFY(db.Exec("DELETE FROM Configuration WHERE Label = 'CommandTokenSecret'"));
        }
        App().ConfigDetails = BuildConfiguration("english");
        App().ConfigDetails.remove("CommandTokenSecret");
        QVERIFY(MyIdentity::ConfigLoad());
        const QString made = App().ConfigDetails.value("CommandTokenSecret").toString();
        QVERIFY(CommandTokenSecret::HasSecret(App().ConfigDetails));
        // The deleted secret cannot come back, so the load has to make a different one.
        QVERIFY(made != secret);
        QCOMPARE(MyIdentity::ConfigRead().value("CommandTokenSecret").toString(), made);

        // An imported settings file brings its own secret.
        QVERIFY(SettingsExchange::ExportConfigurationTo(home.File("exported.db")));
        // Another secret is saved after the export. The value found after the import can then come
        // only from the imported file, not from what was stored here before.
        App().ConfigDetails.insert("CommandTokenSecret", CommandTokenSecret::NewSecret());
        QVERIFY(MyIdentity::ConfigSave(true));
        QCOMPARE(SettingsExchange::ImportConfigurationFrom(home.File("exported.db")),
                 SettingsExchange::ImportOutcome::Imported);
        QCOMPARE(App().ConfigDetails.value("CommandTokenSecret").toString(), made);
    }
};

QTEST_GUILESS_MAIN(TokensTest)
#include "tokens_test.moc"
