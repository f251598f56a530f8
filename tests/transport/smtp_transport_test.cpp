// The SMTP socket against a real SMTP server on loopback.
#include "transport/GreetingName.h"
#include "transport/SmtpSocket.h"
#include "storage/MyLog.h"
#include "support/EventFlush.h"
#include "support/MailServers.h"
#include "support/TestHome.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

namespace {

// The id ends up in the identifier, the Subject, the X-MailerIDTag header and the tag, so a test
// can follow one message from the queue to a signal and to the server's record. Line ends are
// plain LF on purpose: turning them into CRLF is left to the socket, and the queue test checks it.
MailEnvelope Message(const QString& id, const QStringList& to, const QByteArray& body = "Hello.\n") {
    MailEnvelope message;
    message.identifier = id;
    message.sender = QStringLiteral("news@sender.test");
    message.recipients = to;
    message.raw = "From: news@sender.test\nTo: " + to.join(u',').toUtf8() + "\nSubject: " + id.toUtf8() +
                  "\nX-MailerIDTag: " + id.toUtf8() + "\n\n" + body;
    // The tag differs from the identifier ("m1" gives "m1-tag"), so a test that compares tags can
    // tell that the tag itself came back with the envelope.
    message.tag = id + QStringLiteral("-tag");
    return message;
}

// Everything a socket reported, in order, as short words.
struct Recorder {
    // Turns each signal into one word in events, so a test compares a whole run, order included,
    // with a single list. The lambdas hold the address of this object, so a Recorder is used where
    // it was built; a copy would receive nothing.
    explicit Recorder(SmtpSocket& socket) {
        QObject::connect(&socket, &SmtpSocket::ConnectionEstablished, [this](const QString& greeting) {
            events << QStringLiteral("connected");
            this->greeting = greeting;
        });
        QObject::connect(&socket, &SmtpSocket::MessageSent, [this](const MailEnvelope& m) {
            events << QStringLiteral("sent:") + m.identifier;
            tags << m.tag.toString();
        });
        // A null envelope means that the refusal concerns the session and not a message; it is
        // written as "-". A wrong password thus gives "refused:-:535", a refused message
        // "refused:m2:550".
        QObject::connect(&socket, &SmtpSocket::ServerError, [this](int code, const QString& text, const MailEnvelope& m) {
            events << QStringLiteral("refused:%1:%2").arg(m.IsNull() ? QStringLiteral("-") : m.identifier).arg(code);
            texts << text;
        });
        QObject::connect(&socket, &SmtpSocket::RecipientRefused,
                         [this](const MailEnvelope& m, const QString& rcpt, int code, const QString&) {
                             events << QStringLiteral("rcpt-refused:%1:%2:%3").arg(m.identifier, rcpt).arg(code);
                         });
        QObject::connect(&socket, &SmtpSocket::MailSent, [this] { events << QStringLiteral("all-sent"); });
        // The detail is read inside the slot, at the moment of the error, because later calls on
        // the socket may change what it returns.
        QObject::connect(&socket, &SmtpSocket::Error, [this, &socket](int code) {
            events << QStringLiteral("error:%1").arg(code);
            details << socket.LastErrorDetail();
        });
        QObject::connect(&socket, &SmtpSocket::Disconnected, [this] { events << QStringLiteral("disconnected"); });
    }
    // Looks at the last event only. A sent message or a refusal does not end a run, since more may
    // follow; "all-sent", an error or a disconnect does. With no events yet the first test gives
    // false, which also keeps last() off an empty list. A test that sends twice must therefore
    // clear events if the first run has ended, or the second wait returns at once.
    bool Ended() const {
        return !events.isEmpty() && (events.last() == QLatin1String("all-sent") || events.last().startsWith(QLatin1String("error:")) ||
                                     events.last() == QLatin1String("disconnected"));
    }
    QStringList events;
    QStringList tags;
    // Holds one entry for each ServerError signal, so its index counts those refusals and not the
    // events. The text of a RecipientRefused signal is not kept.
    QStringList texts;
    QStringList details;
    QString greeting;
};

}  // namespace

// Each test that needs a server starts its own, queues messages on a fresh socket, calls SendMail
// and lets the QTRY macros run the event loop until the Recorder has seen an outcome. It then
// compares both ends: the signals and the queue length on the client, the envelopes the server
// recorded on the other. Only the test home, the certificates and the CA file are shared between
// tests. A slot whose name ends in _data supplies the rows for the slot without the suffix.
class SmtpTransportTest : public QObject {
    Q_OBJECT
private:
    TestHome m_home;  // the log lines of the socket go here
    TestCertificates m_certificates;
    // A pointer, because it can be built only after initTestCase has checked the certificates.
    // Declared after m_certificates, it is destroyed before them.
    std::unique_ptr<ScopedCaFile> m_ca;

    // Sets what the tests with a server have in common. A test that needs another address or other
    // time-outs sets them after this call, as the later value wins.
    void Configure(SmtpSocket& socket, int port, bool secure, int variant, int mode) {
        socket.SetAddress(QStringLiteral("localhost"));
        socket.SetPort(port);
        socket.SetSecure(secure);
        socket.SetSslConnectionType(variant);
        socket.SetConnectionMode(mode);
        // The first value limits connecting, the second how long the server may stay silent. Both
        // lie well below the 15 seconds most tests wait, so a stuck socket reports its own error
        // before the test gives up.
        socket.SetTimeouts(5000, 5000);
    }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and a failed check here keeps all of them
    // from running.
    void initTestCase() {
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        QVERIFY(MyLog::Rotate());
    }

    // Where a password may go without encryption: this computer's loopback only.
    void loopbackHosts_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("localhost") << "localhost" << true;
        // Host names ignore case, and a final dot only marks the name as complete, so this is
        // still localhost.
        QTest::newRow("LOCALHOST with a final dot") << "LOCALHOST." << true;
        QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
        QTest::newRow("127.45.6.7") << "127.45.6.7" << true;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("[::1]") << "[::1]" << true;
        QTest::newRow("IPv4-mapped loopback") << "::ffff:127.0.0.1" << true;
        QTest::newRow("blanks around") << " localhost " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("mail server name") << "mail.example.org" << false;
        // This row and the next two guard against a check by prefix or suffix: each of these is an
        // ordinary name that DNS may resolve to any machine.
        QTest::newRow("name that begins like localhost") << "localhost.example.org" << false;
        QTest::newRow("name that ends like localhost") << "evil-localhost" << false;
        QTest::newRow("name that begins with 127") << "127.0.0.1.example.org" << false;
        // Some resolvers read "127.1" and the hexadecimal form as 127.0.0.1. The rule accepts only
        // the full notation, so a doubtful spelling counts as outside loopback and a password is
        // held back.
        QTest::newRow("short form of 127.0.0.1") << "127.1" << false;
        QTest::newRow("hexadecimal form") << "0x7f.0.0.1" << false;
        QTest::newRow("private address") << "192.168.1.10" << false;
        QTest::newRow("any address") << "0.0.0.0" << false;
        QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
        QTest::newRow("IPv6 other") << "2001:db8::1" << false;
        QTest::newRow("IPv4-mapped other") << "::ffff:10.0.0.1" << false;
    }
    void loopbackHosts() {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(MailTransport::IsLoopbackHost(host), loopback);
    }

    // Without encryption no log-in goes to a server outside loopback: nothing is sent,
    // the run ends with the mail-server error, and the log says why.
    void noLogInWithoutEncryptionOutsideLoopback() {
        SmtpSocket socket;
        // An address of the documentation range: a connection attempt would only time out.
        socket.SetAddress(QStringLiteral("192.0.2.1"));
        socket.SetPort(25);
        socket.SetSecure(false);
        // Longer than the 15 seconds the test waits below. A socket that tried to connect would
        // still be waiting when the test gives up, so a pass shows that the refusal came before
        // any connection time-out.
        socket.SetTimeouts(20000, 20000);
        // The user name and password are what make this a log-in; together with secure being off
        // they lead to the refusal.
        socket.SetUsername(QStringLiteral("mailer"));
        socket.SetPassword(QStringLiteral("Secret-7d1"));
        Recorder recorder(socket);
        // The log file may already hold lines from earlier tests. Remembering its length lets the
        // checks below read only what this send has added.
        const qsizetype logBefore = ReadTextFile(MyLog::LogFilePath(0)).size();
        socket.AppendMessage(Message(QStringLiteral("n1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // The same code comes twice: first as a refusal of the session, then as the error that
        // ends the run. There is no "connected", so no server was ever greeted.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("refused:-:%1").arg(int(MailTransport::EncryptionRequired)),
                                               QStringLiteral("error:%1").arg(int(MailTransport::EncryptionRequired))}));
        QVERIFY2(recorder.texts.value(0).contains(QLatin1String("encrypted")), qPrintable(recorder.texts.value(0)));
        // A refused session does not use up the message; it stays queued.
        QCOMPARE(socket.MessageCount(), 1);
        QVERIFY(!socket.IsConnected());
        const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logBefore);
        QVERIFY2(log.contains(QLatin1String("| Error | SMTP server 192.0.2.1: no log-in without encryption. A log-in needs "
                                            "an encrypted connection method")),
                 qPrintable(log));
        QVERIFY(!log.contains(QLatin1String("Secret-7d1")));
    }

    // On loopback a log-in without encryption works as before.
    void logInWithoutEncryptionOnLoopback_data() {
        QTest::addColumn<QString>("host");
        QTest::newRow("localhost") << "localhost";
        QTest::newRow("127.0.0.1") << "127.0.0.1";
    }
    void logInWithoutEncryptionOnLoopback() {
        QFETCH(QString, host);
        SmtpTestServer::Options options;
        options.tls = false;
        // The server must accept AUTH on a plain connection here, or the log-in would fail on its
        // side and the test would say nothing about the client's rule.
        options.authWithoutTls = true;
        options.user = QStringLiteral("mailer");
        options.password = QStringLiteral("plain pass");
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Tls12, MailTransport::StartTls);
        socket.SetAddress(host);
        socket.SetUsername(QStringLiteral("mailer"));
        socket.SetPassword(QStringLiteral("plain pass"));
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("l1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:l1"), QStringLiteral("all-sent")}));
        QCOMPARE(server.Envelopes().size(), 1);
        QCOMPARE(server.Envelopes().at(0).value(QStringLiteral("login")).toString(), QStringLiteral("mailer"));
        // An empty value shows that the server saw no TLS. StartTls mode therefore has no effect
        // while secure is off.
        QCOMPARE(server.Envelopes().at(0).value(QStringLiteral("tls")).toString(), QString());
    }

    // The same queue, with the commands of a message sent one by one or together.
    void queueOnOneConnectionWithRefusedRecipient_data() {
        QTest::addColumn<bool>("pipelining");
        QTest::newRow("one command at a time") << false;
        QTest::newRow("pipelining") << true;
    }
    void queueOnOneConnectionWithRefusedRecipient() {
        QFETCH(bool, pipelining);
        SmtpTestServer::Options options;
        options.tls = false;
        options.pipelining = pipelining;
        options.refuse = {QStringLiteral("gone@example.test")};
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Tls12, MailTransport::StartTls);
        Recorder recorder(socket);
        // The body has a line that begins with a dot and LF line ends: both must arrive intact.
        socket.AppendMessage(Message(QStringLiteral("m1"), {QStringLiteral("ann@example.test")}, "Hi.\n.hidden line\n..two\nEnd.\n"));
        socket.AppendMessage(Message(QStringLiteral("m2"), {QStringLiteral("gone@example.test")}));
        socket.AppendMessage(Message(QStringLiteral("m3"), {QStringLiteral("bob@example.test")}));
        // One good and one refused recipient: the message must go out to the first and report the
        // second. m2, with only the refused one, must fail as a whole.
        socket.AppendMessage(Message(QStringLiteral("m4"), {QStringLiteral("cid@example.test"), QStringLiteral("gone@example.test")}));
        QCOMPARE(socket.MessageCount(), 4);
        socket.SendMail();
        // The test has not run the event loop since SendMail, so IsConnected already counts a
        // connection that has been started and need not have been greeted.
        QVERIFY(socket.IsConnected());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);

        // The refusal of m2 does not stop the queue: m3 and m4 follow. For m4 the refused
        // recipient is reported before the message counts as sent.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:m1"),
                                               QStringLiteral("refused:m2:550"), QStringLiteral("sent:m3"),
                                               QStringLiteral("rcpt-refused:m4:gone@example.test:550"),
                                               QStringLiteral("sent:m4"), QStringLiteral("all-sent")}));
        QVERIFY(recorder.greeting.startsWith(QLatin1String("220")));
        QVERIFY(recorder.texts.value(0).contains(QLatin1String("rejected")));
        QCOMPARE(recorder.tags, QStringList({QStringLiteral("m1-tag"), QStringLiteral("m3-tag"), QStringLiteral("m4-tag")}));
        // A refused message leaves the queue just as a sent one does: three sent and one refused
        // out of four leave none.
        QCOMPARE(socket.MessageCount(), 0);

        const QList<QJsonObject> envelopes = server.Envelopes();
        QCOMPARE(envelopes.size(), 3);
        QCOMPARE(envelopes.at(0).value(QStringLiteral("mail_from")).toString(), QStringLiteral("news@sender.test"));
        // The server records only messages it took, so m2 has no entry: index 0 is m1, index 1 is
        // m3 and index 2 is m4.
        QCOMPARE(envelopes.at(1).value(QStringLiteral("rcpt_tos")).toArray().size(), 1);
        QCOMPARE(envelopes.at(2).value(QStringLiteral("rcpt_tos")).toArray().at(0).toString(), QStringLiteral("cid@example.test"));
        const QString data = envelopes.at(0).value(QStringLiteral("data")).toString();
        // SMTP ends a message with a line holding a single dot, so the sender doubles a dot at the
        // start of a line and the server removes one. ".hidden line" travels as "..hidden line"
        // and "..two" as "...two"; without the doubling each would arrive one dot short. The CRLF
        // ends show that the LF input was converted.
        QVERIFY2(data.endsWith(QLatin1String("\r\n\r\nHi.\r\n.hidden line\r\n..two\r\nEnd.\r\n")), qPrintable(data));
        // One connection for the whole queue, refusal included.
        for (const QJsonObject& envelope : envelopes) {
            // The peer port is the client's end of the connection. A reconnect would normally get
            // another port, so equal ports mean one connection.
            QCOMPARE(envelope.value(QStringLiteral("peer_port")).toInt(), envelopes.at(0).value(QStringLiteral("peer_port")).toInt());
            // The server's own record shows that the commands really came together, or one by one,
            // and not only that the option was set.
            QCOMPARE(envelope.value(QStringLiteral("pipelined")).toBool(), pipelining);
        }

        socket.DisconnectFromServer();
        // Ended() has been true since "all-sent", so the test waits for the last event itself. It
        // also shows that the connection stays open after the queue is done, until somebody closes
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.events.last(), QStringLiteral("disconnected"), 5000);
        QVERIFY(!socket.IsConnected());
        // An orderly goodbye leaves a code too, so a code alone does not mean that the send
        // failed.
        QCOMPARE(socket.LastErrorCode(), int(MailTransport::ConnectionClosed));
    }

    // A refusal to relay to one recipient: the recipient's refusal for a message that asks
    // to judge it, the session's (the work stops, the messages stay queued) for any other.
    void relayRefusalGoesToTheCallerWhereAsked_data() {
        QTest::addColumn<bool>("pipelining");
        QTest::addColumn<bool>("callerJudges");
        QTest::addColumn<QStringList>("events");
        const QStringList judged = {"connected", "sent:m1", "refused:m2:550", "sent:m3", "all-sent"};
        // The session's refusal ends the run at m2, so m3 is never tried.
        const QStringList session = {"connected", "sent:m1", "refused:-:550", "error:110"};
        QTest::newRow("the caller judges") << false << true << judged;
        QTest::newRow("the caller judges, pipelined") << true << true << judged;
        QTest::newRow("the session's") << false << false << session;
        QTest::newRow("the session's, pipelined") << true << false << session;
    }
    void relayRefusalGoesToTheCallerWhereAsked() {
        QFETCH(bool, pipelining);
        QFETCH(bool, callerJudges);
        QFETCH(QStringList, events);
        SmtpTestServer::Options options;
        options.tls = false;
        options.pipelining = pipelining;
        options.refuse = {QStringLiteral("gone@example.test")};
        // The server puts the refused address in place of %s. The enhanced code 5.7.1 and the
        // words about relaying set this reply apart from the plain 550 of the queue test, which
        // refuses only the message.
        options.refuseReply = QStringLiteral("550 5.7.1 <%s>: Relay access denied");
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Tls12, MailTransport::StartTls);
        Recorder recorder(socket);
        for (const auto& [id, to] : {std::pair{"m1", "ann@example.test"}, std::pair{"m2", "gone@example.test"},
                                     std::pair{"m3", "bob@example.test"}}) {
            MailEnvelope message = Message(QString::fromLatin1(id), {QString::fromLatin1(to)});
            message.callerJudgesRelaying = callerJudges;
            socket.AppendMessage(message);
        }
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        QCOMPARE(recorder.events, events);
        // Both outcomes carry the server's words without the leading 550, which is passed
        // separately as the code.
        QCOMPARE(recorder.texts, QStringList{QStringLiteral("5.7.1 <gone@example.test>: Relay access denied")});
        // When the caller judges, all three messages have left the queue. Otherwise only m1 has,
        // and the refused m2 stays with the untried m3.
        QCOMPARE(socket.MessageCount(), callerJudges ? 0 : 2);
        socket.Close();
    }

    void secureWithAuthentication_data() {
        QTest::addColumn<bool>("implicitServer");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("auth");
        QTest::newRow("STARTTLS, TLS 1.2, automatic AUTH") << false << int(MailTransport::Tls12) << int(MailTransport::StartTls) << int(MailTransport::SmtpAuthentication::Automatic);
        QTest::newRow("STARTTLS, named TLS 1.0, AUTH LOGIN") << false << int(MailTransport::Tls10) << int(MailTransport::StartTls) << int(MailTransport::SmtpAuthentication::Login);
        QTest::newRow("TLS first byte, TLS 1.1 name, AUTH PLAIN") << true << int(MailTransport::Tls11) << int(MailTransport::SslTls) << int(MailTransport::SmtpAuthentication::Plain);
        // The mode asks for STARTTLS, yet this server speaks TLS from the first byte. The row
        // passes only if the variant overrules the mode; a socket that waited for a plain greeting
        // would never get one.
        QTest::newRow("SSL 2/3 name is TLS first byte even in STARTTLS mode") << true << int(MailTransport::SslNegotiated) << int(MailTransport::StartTls) << int(MailTransport::SmtpAuthentication::Automatic);
    }
    void secureWithAuthentication() {
        QFETCH(bool, implicitServer);
        QFETCH(int, variant);
        QFETCH(int, mode);
        QFETCH(int, auth);
        SmtpTestServer::Options options;
        options.implicitTls = implicitServer;
        options.user = QStringLiteral("mailer");
        options.password = QStringLiteral("s3cret pass");
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        SmtpSocket socket;
        Configure(socket, server.Port(), true, variant, mode);
        socket.SetUsername(QStringLiteral("mailer"));
        socket.SetPassword(QStringLiteral("s3cret pass"));
        socket.SetAuthentication(static_cast<MailTransport::SmtpAuthentication>(auth));
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("s1"), {QStringLiteral("ann@example.test")}));
        socket.AppendMessage(Message(QStringLiteral("s2"), {QStringLiteral("bob@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // One "connected" for two messages: a single log-in serves the whole queue.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:s1"),
                                               QStringLiteral("sent:s2"), QStringLiteral("all-sent")}));
        const QList<QJsonObject> envelopes = server.Envelopes();
        QCOMPARE(envelopes.size(), 2);
        for (const QJsonObject& envelope : envelopes) {
            QCOMPARE(envelope.value(QStringLiteral("login")).toString(), QStringLiteral("mailer"));
            const QString tls = envelope.value(QStringLiteral("tls")).toString();
            // The variant names do not fix the protocol version. Even the rows named TLS 1.0 and
            // TLS 1.1 must end up with 1.2 or 1.3.
            QVERIFY2(tls == QLatin1String("TLSv1.2") || tls == QLatin1String("TLSv1.3"), qPrintable(tls));
        }
    }

    void wrongPasswordIsAnErrorAndKeepsTheQueue() {
        SmtpTestServer::Options options;
        options.user = QStringLiteral("mailer");
        options.password = QStringLiteral("right");
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        SmtpSocket socket;
        Configure(socket, server.Port(), true, MailTransport::Tls12, MailTransport::StartTls);
        socket.SetUsername(QStringLiteral("mailer"));
        socket.SetPassword(QStringLiteral("WrongPassword42"));
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("w1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // "connected" is missing, so ConnectionEstablished is reported only after the log-in has
        // succeeded. The refusal carries the server's 535, the error the socket's own code.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("refused:-:535"),
                                               QStringLiteral("error:%1").arg(int(MailTransport::LoginRefused))}));
        QCOMPARE(socket.LastErrorCode(), int(MailTransport::LoginRefused));
        QVERIFY(!socket.IsConnected());
        QCOMPARE(socket.MessageCount(), 1);
        QVERIFY(server.Envelopes().isEmpty());
        // Both the server's reply texts and the socket's error details may be shown to a user, so
        // neither may contain the password.
        for (const QString& text : recorder.texts + recorder.details)
            QVERIFY2(!text.contains(QLatin1String("WrongPassword42")), qPrintable(text));
    }

    void serverGoneMidQueueIsAnError_data() {
        QTest::addColumn<bool>("stall");
        QTest::newRow("server process killed") << false;
        QTest::newRow("server stops answering") << true;
    }
    // The row decides which single option is set to 2; the other keeps its default. Either way the
    // server takes k1 and k2 and fails at k3.
    void serverGoneMidQueueIsAnError() {
        QFETCH(bool, stall);
        SmtpTestServer::Options options;
        options.tls = false;
        (stall ? options.stallAfter : options.dieAfter) = 2;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Ssl3, MailTransport::StartTls);
        // The silence limit of one second is what ends the stalling row; a killed server is
        // noticed by its closed connection.
        socket.SetTimeouts(3000, 1000);
        Recorder recorder(socket);
        for (int i = 1; i <= 4; ++i)
            socket.AppendMessage(Message(QStringLiteral("k%1").arg(i), {QStringLiteral("r%1@example.test").arg(i)}));
        QElapsedTimer timer;
        timer.start();
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // An upper limit on the time, so that a socket which ignored its one-second limit and
        // ended by some slower way would fail here.
        QVERIFY(timer.elapsed() < TestBudget(8000));
        const int expected = stall ? MailTransport::TimedOut : MailTransport::ConnectionLost;
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:k1"),
                                               QStringLiteral("sent:k2"), QStringLiteral("error:%1").arg(expected)}));
        // k3 was under way and k4 not begun. Neither was confirmed, so both stay queued: 4 - 2 =
        // 2.
        QCOMPARE(socket.MessageCount(), 2);
        QVERIFY(!socket.IsConnected());
    }

    void untrustedPeerIsRefused_data() {
        QTest::addColumn<bool>("unknownCa");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("serverTls");
        QTest::newRow("certificate from an unknown CA") << true << QStringLiteral("localhost") << true;
        QTest::newRow("certificate for another host name") << false << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("STARTTLS not offered: no plain fallback") << false << QStringLiteral("localhost") << false;
    }
    void untrustedPeerIsRefused() {
        QFETCH(bool, unknownCa);
        QFETCH(QString, host);
        QFETCH(bool, serverTls);
        SmtpTestServer::Options options;
        options.unknownCa = unknownCa;
        options.tls = serverTls;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));

        SmtpSocket socket;
        Configure(socket, server.Port(), true, MailTransport::Tls12, MailTransport::StartTls);
        // The address reaches the same server, but the certificate does not name it, so only the
        // host name check can fail in that row.
        socket.SetAddress(host);
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("t1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // The refusal carries the cause's own code, as on POP3, and the handshake's words.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("refused:-:%1").arg(int(MailTransport::SecureConnectionFailed)),
                                               QStringLiteral("error:%1").arg(int(MailTransport::SecureConnectionFailed))}));
        // A server that does not offer STARTTLS is reported with the same opening words as a
        // failed handshake, so the three rows can share these checks.
        QVERIFY2(recorder.texts.value(0).startsWith(QLatin1String("TLS handshake failed: ")), qPrintable(recorder.texts.value(0)));
        QVERIFY(server.Envelopes().isEmpty());
        QCOMPARE(socket.MessageCount(), 1);
    }

    // A server that refuses a bare host name in EHLO when the first recipient is named, as
    // Postfix's common rule does, takes the client's greeting.
    void greetsWithAFullyQualifiedNameOrTheAddressLiteral() {
        SmtpTestServer::Options options;
        options.tls = false;
        options.fqdnHelo = true;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Tls12, MailTransport::StartTls);
        socket.SetAddress(QStringLiteral("127.0.0.1"));
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("h1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:h1"), QStringLiteral("all-sent")}));
        QCOMPARE(server.Envelopes().size(), 1);
        const QString machine = QSysInfo::machineHostName();
        // The expected greeting depends on the machine that runs the test: its own name if that is
        // fully qualified, otherwise the bracketed address of the connection.
        QCOMPARE(server.Envelopes().at(0).value(QStringLiteral("helo")).toString(),
                 GreetingName::IsFullyQualified(machine) ? machine : QStringLiteral("[127.0.0.1]"));
    }

    // A plain start (STARTTLS, or no encryption) against a port that speaks TLS from the
    // first byte: no greeting ever comes; the socket names the cause within a few seconds
    // instead of waiting for its time-out.
    void plainStartAgainstATlsPort_data() {
        QTest::addColumn<bool>("secure");
        QTest::newRow("STARTTLS") << true;
        QTest::newRow("no encryption") << false;
    }
    void plainStartAgainstATlsPort() {
        QFETCH(bool, secure);
        SmtpTestServer::Options options;
        // Such a server waits for the client to open the handshake while a plain client waits for
        // a greeting, so neither would speak first.
        options.implicitTls = true;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), secure, MailTransport::Tls12, MailTransport::StartTls);
        // Time-outs far beyond what naming the cause takes, even on a busy machine: ending
        // before them shows that the socket did not wait for one.
        const int connectTimeoutMs = TestBudget(60000);
        socket.SetTimeouts(connectTimeoutMs, connectTimeoutMs);
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("p1"), {QStringLiteral("ann@example.test")}));
        QElapsedTimer clock;
        clock.start();
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 70000);
        // Half the time-out leaves a wide margin: with a budget of 60000 ms the cause must be
        // named within 30000 ms.
        QVERIFY2(clock.elapsed() < connectTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
        const int code = MailTransport::SecureConnectionFailed;
        QCOMPARE(recorder.events, QStringList({QStringLiteral("refused:-:%1").arg(code), QStringLiteral("error:%1").arg(code)}));
        QCOMPARE(recorder.details.value(0), QStringLiteral("The server at localhost:%1 expects TLS from the first byte "
                                                           "(SSL/TLS), not a plain connection").arg(server.Port()));
        QCOMPARE(socket.MessageCount(), 1);
        QVERIFY(server.Envelopes().isEmpty());
    }

    void emptyQueueReportsAllSentWithoutConnecting() {
        const LoopbackSocket closed;  // nobody listens on it
        QVERIFY(closed.IsValid());
        SmtpSocket socket;
        Configure(socket, closed.Port(), false, MailTransport::Ssl3, MailTransport::StartTls);
        Recorder recorder(socket);
        // The port refuses connections, as the next test shows. Had the socket tried to connect,
        // an error would be recorded in place of "all-sent".
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 5000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("all-sent")}));
        QVERIFY(!socket.IsConnected());
    }

    void unreachableServerAndBadAddresses() {
        // Keeping the port bound stops another program from taking it and answering during the
        // test.
        const LoopbackSocket closed;  // bound, not listening: the connection is refused
        QVERIFY(closed.IsValid());
        SmtpSocket socket;
        Configure(socket, closed.Port(), false, MailTransport::Ssl3, MailTransport::StartTls);
        Recorder recorder(socket);
        socket.AppendMessage(Message(QStringLiteral("u1"), {QStringLiteral("ann@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 10000);
        // No "refused" event comes before the error, since no server has said anything.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("error:%1").arg(int(MailTransport::CouldNotConnect))}));

        // A recipient that would end the RCPT line early never reaches the server.
        SmtpTestServer::Options options;
        options.tls = false;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        socket.SetPort(server.Port());
        // The old "error:" entry would make Ended() true at once, and the wait below would not
        // wait at all.
        recorder.events.clear();
        // u1 is still queued after the failed connection and would otherwise be sent ahead of x1.
        socket.DeleteAllMessages();
        // Placed between the angle brackets of RCPT TO, this text would become two commands, the
        // second naming another recipient.
        socket.AppendMessage(Message(QStringLiteral("x1"), {QStringLiteral("a@example.test>\r\nRCPT TO:<evil@example.test")}));
        socket.AppendMessage(Message(QStringLiteral("x2"), {QStringLiteral("ok@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 10000);
        // The code -1 is no SMTP reply: the socket itself turns x1 down, on the open session, and
        // goes on with x2.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("refused:x1:-1"),
                                               QStringLiteral("sent:x2"), QStringLiteral("all-sent")}));
        QCOMPARE(server.Envelopes().size(), 1);
        QCOMPARE(server.Envelopes().at(0).value(QStringLiteral("rcpt_tos")).toArray().size(), 1);
    }

    void discardedQueueEndsWithoutAllSent() {
        SmtpTestServer::Options options;
        options.tls = false;
        options.stallAfter = 1;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Ssl3, MailTransport::StartTls);
        Recorder recorder(socket);
        for (int i = 1; i <= 3; ++i)
            socket.AppendMessage(Message(QStringLiteral("d%1").arg(i), {QStringLiteral("r@example.test")}));
        socket.SendMail();
        // Waits for d1 and not for the end of the run: d2 hangs, so the run would end only with
        // the stall time-out.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("sent:d1")), 10000);
        // The second message hangs on the server: cancel like the activity window does.
        socket.DeleteAllMessages();
        // Close drops the connection without a "disconnected" event, unlike DisconnectFromServer;
        // the final comparison below relies on it.
        socket.Close();
        QCOMPARE(socket.MessageCount(), 0);
        QVERIFY(!socket.IsConnected());
        // Whatever the dropped work might still report would come before the outcome of
        // new work on the same socket: send one message through a second server.
        SmtpTestServer::Options freshOptions;
        freshOptions.tls = false;
        SmtpTestServer fresh(m_certificates, freshOptions);
        QVERIFY2(fresh.Start(), qPrintable(fresh.Error()));
        socket.SetPort(fresh.Port());
        socket.AppendMessage(Message(QStringLiteral("d9"), {QStringLiteral("r@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 15000);
        // The list is not cleared between the two sends, so a late error, "all-sent" or
        // "disconnected" from the dropped work would show up here.
        QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:d1"),
                                               QStringLiteral("connected"), QStringLiteral("sent:d9"),
                                               QStringLiteral("all-sent")}));
        QCOMPARE(fresh.Envelopes().size(), 1);
    }

    // A cancelled send: what has not begun is dropped, the message on the wire finishes
    // and is reported, then QUIT; on a slow server all of it takes a moment, on a server
    // that stalls it takes the stall time-out, and never more.
    void finishCurrentAndDisconnect_data() {
        QTest::addColumn<bool>("stalling");
        QTest::newRow("slow server") << false;
        QTest::newRow("stalling server") << true;
    }
    void finishCurrentAndDisconnect() {
        QFETCH(bool, stalling);
        SmtpTestServer::Options options;
        options.tls = false;
        if (stalling) options.stallAfter = 2;
        else options.answerDelayMs = 300;
        SmtpTestServer server(m_certificates, options);
        QVERIFY2(server.Start(), qPrintable(server.Error()));
        SmtpSocket socket;
        Configure(socket, server.Port(), false, MailTransport::Ssl3, MailTransport::StartTls);
        const int stallTimeoutMs = 1500;
        socket.SetTimeouts(5000, stallTimeoutMs);
        Recorder recorder(socket);
        // Far more messages than can be sent before the cancel, so there is always a rest of the
        // queue to drop.
        for (int i = 1; i <= 30; ++i)
            socket.AppendMessage(Message(QStringLiteral("c%1").arg(i), {QStringLiteral("r@example.test")}));
        socket.SendMail();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("sent:c2")), 10000);
        // The third message is on the wire once the server has its MAIL FROM (slow: its
        // answer is pending; stalling: the server hangs there).
        QTRY_COMPARE_WITH_TIMEOUT(server.MailCommands(), 3, 10000);
        QElapsedTimer clock;
        clock.start();
        socket.FinishCurrentAndDisconnect();
        // c4 to c30 are dropped within the call itself; at most c3, which is on the wire, may
        // still be counted.
        QVERIFY(socket.MessageCount() <= 1);
        // Ended() would not do here: in the stalling row an error comes first, and the wait would
        // stop before the disconnect.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("disconnected")), 10000);
        QVERIFY(clock.elapsed() < stallTimeoutMs + TestBudget(2000));
        QVERIFY(!socket.IsConnected());
        QCOMPARE(socket.MessageCount(), 0);
        // The server (another process) answers 300 ms late: once it has seen the
        // connection end, a message it took after the socket let go is on its record, and
        // a late event of the socket has been delivered.
        QVERIFY(server.Connections() >= 1);
        // Before any connection both counters would be zero and equal; the check above rules that
        // out.
        QTRY_COMPARE_WITH_TIMEOUT(server.EndedConnections(), server.Connections(), 10000);
        FlushEvents();
        if (stalling) {
            QCOMPARE(recorder.events.mid(0, 3), QStringList({QStringLiteral("connected"), QStringLiteral("sent:c1"),
                                                             QStringLiteral("sent:c2")}));
            // The five are "connected", two sent messages, an error and "disconnected". c3 is not
            // reported as sent, and the code of the error is left open.
            QCOMPARE(recorder.events.size(), 5);
            QVERIFY2(recorder.events.at(3).startsWith(QStringLiteral("error:")), qPrintable(recorder.events.join(u' ')));
            QCOMPARE(server.Envelopes().size(), 2);
        } else {
            // The message on the wire was reported, and it is the last the server saw.
            QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:c1"),
                                                   QStringLiteral("sent:c2"), QStringLiteral("sent:c3"),
                                                   QStringLiteral("disconnected")}));
            // c1, c2 and c3 only: nothing from the dropped rest reached the server after the
            // cancel.
            QCOMPARE(server.Envelopes().size(), 3);
        }
        QCOMPARE(recorder.events.last(), QStringLiteral("disconnected"));

        // The socket serves the next send as usual.
        if (!stalling) {
            recorder.events.clear();
            socket.AppendMessage(Message(QStringLiteral("next"), {QStringLiteral("r@example.test")}));
            socket.SendMail();
            QTRY_VERIFY_WITH_TIMEOUT(recorder.Ended(), 10000);
            // A new "connected" shows that the send opened a new connection after the cancel, and
            // "all-sent" that the cancel left no mark on the next run.
            QCOMPARE(recorder.events, QStringList({QStringLiteral("connected"), QStringLiteral("sent:next"),
                                                   QStringLiteral("all-sent")}));
        }
    }
};

// Supplies a main with a QCoreApplication, which gives the sockets their event loop without
// needing a display. The include after it brings in the moc output, needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(SmtpTransportTest)
#include "smtp_transport_test.moc"
