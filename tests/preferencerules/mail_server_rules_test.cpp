// How the copied server settings configure the mail sockets, and the test mail's
// Message-ID and text.
#include "transport/ConnectionFailures.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "preferencerules/MailServerRules.h"

#include <QtTest>

// Checks how a map of preference values ends up on a POP or SMTP socket, and then three pieces of
// text: the Message-ID, the raw test mail and the log line of a failed connection. Each slot whose
// name ends in _data fills a table, and Qt Test runs the slot of the same name once per row of it.
// The slots share no members, so each builds its own socket or form and their order does not
// matter. The sockets are only configured and read back; no slot asks one to connect.
class MailServerRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectionRows_data();
    void connectionRows();
    void rowsThatNameNoMethodAreTheDefaults();
    void messageId_data();
    void messageId();
    void testMail();
    void failedConnectionLogLine_data();
    void failedConnectionLogLine();
};

// A row number means nothing without its protocol: TLS 1.2 is row 4 for POP but row 5 for SMTP,
// and TLS 1 is row 2 or row 3.
void MailServerRulesTest::connectionRows_data() {
    QTest::addColumn<bool>("pop");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("variant");
    // Row 0 is not secure, yet a variant is still expected of it, so the variant alone does not
    // tell whether the connection is encrypted.
    QTest::newRow("POP Normal") << true << 0 << false << int(MailTransport::Ssl3);
    QTest::newRow("POP SSL 2/3") << true << 1 << true << int(MailTransport::SslNegotiated);
    QTest::newRow("POP TLS 1") << true << 2 << true << int(MailTransport::Tls10);
    QTest::newRow("POP TLS 1.2") << true << 4 << true << int(MailTransport::Tls12);
    QTest::newRow("SMTP failsafe = SSL 2/3") << false << 2 << true << int(MailTransport::SslNegotiated);
    QTest::newRow("SMTP TLS 1") << false << 3 << true << int(MailTransport::Tls10);
    QTest::newRow("SMTP TLS 1.2") << false << 5 << true << int(MailTransport::Tls12);
}

void MailServerRulesTest::connectionRows() {
    QFETCH(bool, pop);
    QFETCH(int, row);
    QFETCH(bool, secure);
    QFETCH(int, variant);
    // One form serves both branches, with the same row under both method keys. The ports differ:
    // "995" reads as a number and "x" does not. The map cannot be const, because the configuring
    // calls change it.
    QVariantMap form{{"POPServerAddress", "pop.test"}, {"POPConnectionMethod", row}, {"POPPort", "995"},
                     {"POPUserName", "u"}, {"POPAuthenticationType", 1}, {"POPPassword", "secret"},
                     {"SMTPServerAddress", "smtp.test"}, {"SMTPConnectionMethod", row}, {"SMTPPort", "x"},
                     {"SMTPUserName", "v"}, {"SMTPAuthenticationType", 1}, {"SMTPPassword", "secret"}};
    if (pop) {
        Pop3Socket socket;
        MailServerRules::ConfigurePop3(socket, form);
        QCOMPARE(socket.Secure(), secure);
        QCOMPARE(socket.SslConnectionType(), variant);
        QCOMPARE(socket.Port(), 995);
        // For POP, authentication type 1 selects APOP; under the SMTP key the same number selects
        // the SSL/TLS connection mode.
        QVERIFY(socket.Apop());
        // The password is taken out of the caller's map, so a second configuration from the same
        // map would find none.
        QVERIFY(!form.contains("POPPassword"));
    } else {
        SmtpSocket socket;
        MailServerRules::ConfigureSmtp(socket, form);
        QCOMPARE(socket.Secure(), secure);
        QCOMPARE(socket.SslConnectionType(), variant);
        QCOMPARE(socket.ConnectionMode(), int(MailTransport::SslTls));
        QCOMPARE(socket.Port(), 0);  // not a number: refused by the socket as a setting
        QVERIFY(!form.contains("SMTPPassword"));
    }
}

// Rows that name no method and mode are the defaults, TLS 1.2 with STARTTLS, as every
// other reader of the settings takes them.
void MailServerRulesTest::rowsThatNameNoMethodAreTheDefaults() {
    // The socket first gets values that differ from each default. A configuration that ignored the
    // -1 rows and left the socket as it was would therefore fail below.
    SmtpSocket socket;
    socket.SetSecure(false);
    socket.SetSslConnectionType(MailTransport::Tls11);
    socket.SetConnectionMode(MailTransport::SslTls);
    QVariantMap form{{"SMTPConnectionMethod", -1}, {"SMTPAuthenticationType", -1}};
    MailServerRules::ConfigureSmtp(socket, form);
    QVERIFY(socket.Secure());
    QCOMPARE(socket.SslConnectionType(), int(MailTransport::Tls12));
    QCOMPARE(socket.ConnectionMode(), int(MailTransport::StartTls));
}

void MailServerRulesTest::messageId_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("expected");
    QTest::newRow("address") << "news@example.org" << "<2026121722000012345678@example.org>";
    // Without an at sign the whole sender follows the stamp, so the ID has no at sign either.
    QTest::newRow("no at sign") << "news" << "<2026121722000012345678news>";
    // A closing bracket that the sender brings along is not doubled.
    QTest::newRow("ends in >") << "news@example.org>" << "<2026121722000012345678@example.org>";
}

void MailServerRulesTest::messageId() {
    QFETCH(QString, sender);
    QFETCH(QString, expected);
    QCOMPARE(MailServerRules::TestMailMessageId("2026121722000012345678", sender), expected);
}

void MailServerRulesTest::testMail() {
    // The empty MailFromAddress makes the system account's address the sender. The administrator's
    // address holds a line break and a second field, which must not start a line of its own in the
    // mail.
    const QVariantMap form{{"MailFromAddress", ""}, {"SystemMailAccountAddress", "box@example.org"},
                           {"AdminEMailAddress", "admin@example.org\r\nBcc: x@evil.test"}};
    const MailEnvelope mail = MailServerRules::BuildTestMail(form, "2026121722000012345678");
    QCOMPARE(mail.sender, QStringLiteral("box@example.org"));
    const QString text = QString::fromUtf8(mail.raw);
    // The leading line break ties the match to the start of a header line, so this header cannot
    // be the first line of the mail.
    QVERIFY(text.contains("\r\nSubject: Ondrelo\r\n"));
    QVERIFY(text.contains("\r\nMessage-ID: <2026121722000012345678@example.org>\r\n"));
    // The blank line ends the headers; what follows it is the whole body.
    QVERIFY(text.endsWith("\r\n\r\nOndrelo... SMTP: Okay !\r\n"));
    QVERIFY2(!text.contains("\r\nBcc:"), qPrintable(text));  // no header smuggled in through a field
    // Ports come back as text, as the port entries of the form hold them.
    QCOMPARE(MailServerRules::SmtpPortFor(2), QStringLiteral("465"));
    QCOMPARE(MailServerRules::PopPortFor(3), QStringLiteral("995"));
}

// A failed connection's log line names the cause the transport knows; the general words
// stand only where it knows none.
void MailServerRulesTest::failedConnectionLogLine_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("line");
    // A description is used as it stands, and the code is added in brackets before the full stop.
    QTest::newRow("the transport's description")
        << int(MailTransport::CouldNotConnect) << "Connection refused by localhost:1"
        << "S.Error: Connection refused by localhost:1 (code 100).";
    QTest::newRow("a known code without description")
        << int(MailTransport::TimedOut) << "" << "S.Error: The server did not answer in time (code 104).";
    QTest::newRow("an unknown code") << 7 << "" << "S.Error: An unspecified network error occurred (code 7).";
    QTest::newRow("no error code") << 0 << "" << "S.Error: An unspecified network error occurred (code 0).";
    // The description's own full stop is dropped, so the line ends in one after the code and has
    // none before the bracket.
    QTest::newRow("a description ending with its own full stop")
        << int(MailTransport::ProtocolError) << "The server at x:25 does not speak SMTP."
        << "S.Error: The server at x:25 does not speak SMTP (code 108).";
}

void MailServerRulesTest::failedConnectionLogLine() {
    QFETCH(int, code);
    QFETCH(QString, detail);
    QFETCH(QString, line);
    // The first text becomes the prefix before the colon; the second is the fallback for codes
    // such as 7 and 0.
    QCOMPARE(ConnectionFailures::FailedConnectionLogLine(QStringLiteral("S.Error"),
                                                      QStringLiteral("An unspecified network error occurred"), code, detail),
             line);
}

QTEST_MAIN(MailServerRulesTest)
#include "mail_server_rules_test.moc"
