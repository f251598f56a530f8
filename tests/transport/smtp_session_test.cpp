// How the SMTP client names itself in EHLO, and whom it takes a server's refusal of a
// recipient to concern, and how an address goes into the envelope.
#include "transport/GreetingName.h"
#include "transport/SmtpAddresses.h"
#include "transport/SmtpRefusals.h"

#include <QTest>

using SmtpRefusals::Subject;
Q_DECLARE_METATYPE(SmtpRefusals::Subject)

class SmtpSessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void greetingName_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name: the IPv4 literal") << "vm" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("bare name on loopback") << "vm" << "127.0.0.1" << "[127.0.0.1]";
        QTest::newRow("bare name: the IPv6 literal") << "laptop" << "2001:db8::7" << "[IPv6:2001:db8::7]";
        QTest::newRow("IPv4 in IPv6 form is written as IPv4") << "vm" << "::ffff:192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("the zone of a link-local address is left out") << "vm" << "fe80::1%1" << "[IPv6:fe80::1]";
        QTest::newRow("fully qualified name") << "mail.example.org" << "192.0.2.7" << "mail.example.org";
        QTest::newRow("fully qualified with its final dot") << "Mail.Example.org." << "192.0.2.7" << "Mail.Example.org";
        QTest::newRow("localhost.localdomain means no network") << "localhost.localdomain" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("a .local name is link-local") << "box.local" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("an address as the machine's name") << "10.1.2.3" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("a label that begins with a hyphen") << "-vm.example.org" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("an underscore") << "my_box.example.org" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("an empty label") << "vm..example.org" << "192.0.2.7" << "[192.0.2.7]";
        QTest::newRow("neither a name nor an address") << "vm" << "" << "";
    }
    void greetingName() {
        QFETCH(QString, machine);
        QFETCH(QString, local);
        QFETCH(QString, expected);
        QCOMPARE(GreetingName::Choose(machine, local.isEmpty() ? QHostAddress() : QHostAddress(local)), expected);
    }

    // The address a connection leaves from, looked up without a connection of its own.
    void localAddressTowardsAServer() {
        QCOMPARE(GreetingName::LocalAddressTowards(QStringLiteral("127.0.0.1"), 25), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(GreetingName::LocalAddressTowards(QStringLiteral("[127.0.0.1]"), 25), QHostAddress(QHostAddress::LocalHost));
        QVERIFY(GreetingName::LocalAddressTowards(QStringLiteral("no-such-host.invalid"), 25).isNull());
    }

    void recipientRefusals_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Subject>("subject");
        QTest::newRow("unknown mailbox") << 550 << "5.1.1 <a@example.org>: Recipient address rejected: User unknown" << Subject::Mailbox;
        QTest::newRow("mailbox full") << 452 << "4.2.2 Mailbox full" << Subject::Mailbox;
        QTest::newRow("bad recipient syntax") << 501 << "5.1.3 Bad recipient address syntax" << Subject::Mailbox;
        QTest::newRow("the client's own refusal") << -1 << "The recipient address is not valid." << Subject::Mailbox;
        QTest::newRow("HELO name") << 504 << "5.5.2 <vm>: Helo command rejected: need fully-qualified hostname" << Subject::Session;
        QTest::newRow("client host") << 554 << "5.7.1 <unknown[192.0.2.7]>: Client host rejected: Access denied" << Subject::Session;
        // Relaying: the session's or the recipient's, by what the server said to its domain.
        QTest::newRow("relay") << 554 << "5.7.1 <a@example.net>: Relay access denied" << Subject::Relaying;
        QTest::newRow("relay, no one named") << 550 << "5.7.54 SMTP; Unable to relay recipient in non-accepted domain"
                                             << Subject::Relaying;
        QTest::newRow("relaying with a log-in asked for") << 554 << "5.7.1 <a@example.net>: Relay access denied; authentication required"
                                                          << Subject::Session;
        QTest::newRow("relaying by the client's host") << 554 << "5.7.1 <unknown[192.0.2.7]>: Client host rejected: relaying denied"
                                                       << Subject::Session;
        QTest::newRow("relay words of an access map's reason") << 554 << "5.7.1 <b@example.org>: Recipient address rejected: Relay access denied"
                                                               << Subject::Mailbox;
        QTest::newRow("sender domain") << 450 << "4.1.8 <news@example.org>: Sender address rejected: Domain not found" << Subject::Session;
        QTest::newRow("sender syntax") << 504 << "5.1.7 <news>: Sender address rejected: need fully-qualified address" << Subject::Session;
        QTest::newRow("rate limit") << 450 << "4.7.1 Error: too many recipients from [192.0.2.7]" << Subject::Session;
        QTest::newRow("server trouble, no one named") << 451 << "4.3.0 Temporary lookup failure" << Subject::Unclear;
        QTest::newRow("log-in asked for") << 530 << "Authentication required" << Subject::Session;
        QTest::newRow("bad sequence, no enhanced code") << 503 << "Need MAIL command" << Subject::Session;
        QTest::newRow("no enhanced code") << 550 << "Administrative prohibition" << Subject::Unclear;
        QTest::newRow("no enhanced code, syntax") << 501 << "Bad address" << Subject::Unclear;
        QTest::newRow("other address status of the sender") << 550 << "5.1.0 <news@example.org>: Sender address rejected: User unknown" << Subject::Session;
        QTest::newRow("other address status") << 550 << "5.1.0 Address unknown" << Subject::Unclear;
        // Answers that name the recipient are its refusal, whatever their enhanced code.
        QTest::newRow("recipient access map") << 554 << "5.7.1 <b@example.org>: Recipient address rejected: Access denied" << Subject::Mailbox;
        QTest::newRow("hosted mail, unknown recipient") << 550 << "5.4.1 Recipient address rejected: Access denied" << Subject::Mailbox;
        QTest::newRow("policy service") << 450 << "4.7.1 <b@example.org>: Recipient address rejected: greylisted, try again later" << Subject::Mailbox;
        QTest::newRow("lookup of the recipient") << 451 << "4.3.0 <b@example.org>: Temporary lookup failure" << Subject::Mailbox;
        QTest::newRow("recipient's destination") << 550 << "5.4.1 No such domain" << Subject::Mailbox;
        QTest::newRow("recipient words, sender in the reason") << 554 << "5.7.1 <b@example.org>: Recipient address rejected: sender not allowed" << Subject::Mailbox;
        QTest::newRow("policy words, no one named") << 550 << "5.7.1 Access denied" << Subject::Unclear;
        QTest::newRow("protocol") << 503 << "5.5.1 Error: need MAIL command" << Subject::Session;
        QTest::newRow("an enhanced code of another class is none") << 550 << "4.7.1 Try later" << Subject::Unclear;
        QTest::newRow("digits that only look like one") << 550 << "5.7.1x policy" << Subject::Unclear;
        QTest::newRow("multi-line answer, code first") << 554 << "5.7.1 Rejected  see https://example.org/5.1.1" << Subject::Unclear;
    }
    void recipientRefusals() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(Subject, subject);
        QCOMPARE(SmtpRefusals::OfRecipientRefusal(code, text), subject);
    }

    // A mailbox that can only go as UTF-8, refused by a server that cannot take it: the
    // protocol's words and unclear ones are that mailbox's; the session's and relaying stay.
    void refusalsOfUtf8Mailboxes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Subject>("subject");
        QTest::newRow("a server in strict ASCII mode") << 500 << "Error: strict ASCII mode" << Subject::Mailbox;
        QTest::newRow("SMTPUTF8 not declared") << 553 << "5.6.7 Must declare SMTPUTF8 to send unicode address"
                                               << Subject::Mailbox;
        QTest::newRow("syntax") << 501 << "5.5.4 Syntax: RCPT TO:<address>" << Subject::Mailbox;
        QTest::newRow("no enhanced code") << 550 << "Administrative prohibition" << Subject::Mailbox;
        QTest::newRow("log-in asked for") << 530 << "Authentication required" << Subject::Session;
        QTest::newRow("client host") << 554 << "5.7.1 <unknown[192.0.2.7]>: Client host rejected: Access denied"
                                     << Subject::Session;
        QTest::newRow("relay") << 554 << "5.7.1 Relay access denied" << Subject::Relaying;
    }
    void refusalsOfUtf8Mailboxes() {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(Subject, subject);
        QCOMPARE(SmtpRefusals::OfRecipientRefusal(code, text, true), subject);
    }

    void wireForms_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << "a@example.org" << QByteArray("a@example.org") << false;
        QTest::newRow("a domain beyond ASCII") << QString::fromUtf8("b@bücher.example")
                                               << QByteArray("b@xn--bcher-kva.example") << false;
        QTest::newRow("a mailbox name beyond ASCII") << QString::fromUtf8("jörg.müller@example.org")
                                                     << QString::fromUtf8("jörg.müller@example.org").toUtf8() << true;
        QTest::newRow("both") << QString::fromUtf8("jörg@bücher.example")
                              << (QString::fromUtf8("jörg").toUtf8() + "@xn--bcher-kva.example") << true;
        QTest::newRow("no domain") << QString::fromUtf8("jörg") << QString::fromUtf8("jörg").toUtf8() << true;
    }
    void wireForms() {
        QFETCH(QString, address);
        QFETCH(QByteArray, wire);
        QFETCH(bool, utf8);
        QCOMPARE(SmtpAddresses::WireForm(address), wire);
        QCOMPARE(SmtpAddresses::NeedsUtf8(address), utf8);
    }
};

QTEST_GUILESS_MAIN(SmtpSessionTest)
#include "smtp_session_test.moc"
