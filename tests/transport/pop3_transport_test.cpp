// The POP3 socket against a private Dovecot instance on loopback.
#include "transport/Pop3Socket.h"
#include "storage/MyLog.h"
#include "support/MailServers.h"
#include "support/TestHome.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray Mail(int number, int bodyLines) {
    QByteArray text = "From: sender" + QByteArray::number(number) + "@example.test\r\nTo: box@example.test\r\n"
                      "Subject: Mail " + QByteArray::number(number) + "\r\n\r\n";
    text += ".starts with a dot\r\n";
    for (int i = 2; i <= bodyLines; ++i)
        text += "Line " + QByteArray::number(i) + "\r\n";
    return text;
}

int BodyLines(const QByteArray& message) {
    const qsizetype start = message.indexOf("\r\n\r\n");
    return start < 0 ? -1 : static_cast<int>(message.mid(start + 4).count("\r\n"));
}

struct Recorder {
    explicit Recorder(Pop3Socket& socket) {
        QObject::connect(&socket, &Pop3Socket::LoginSuccessful, [this] { events << QStringLiteral("login"); });
        QObject::connect(&socket, &Pop3Socket::MessageCount, [this](int count) { events << QStringLiteral("count:%1").arg(count); });
        QObject::connect(&socket, &Pop3Socket::TopLinesRetrieved, [this](int number, const QByteArray& message) {
            events << QStringLiteral("top:%1").arg(number);
            messages << message;
        });
        QObject::connect(&socket, &Pop3Socket::MessageDeleted, [this](int number) { events << QStringLiteral("dele:%1").arg(number); });
        QObject::connect(&socket, &Pop3Socket::ServerError, [this](int code, const QString& text) {
            events << QStringLiteral("error:%1").arg(code);
            texts << text;
        });
        QObject::connect(&socket, &Pop3Socket::Disconnected, [this, &socket] {
            events << QStringLiteral("disconnected:%1").arg(socket.LastErrorCode());
        });
    }
    QStringList events;
    QList<QByteArray> messages;
    QStringList texts;
};

}  // namespace

class Pop3TransportTest : public QObject {
    Q_OBJECT
private:
    TestHome m_home;  // the log lines of the socket go here
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_server;

    void Configure(Pop3Socket& socket, const QString& user, const QString& password, bool secure, int variant, bool apop) {
        socket.SetAddress(QStringLiteral("localhost"));
        socket.SetPort(secure ? m_server->SecurePort() : m_server->Port());
        socket.SetSecure(secure);
        socket.SetSslConnectionType(variant);
        socket.SetUsername(user);
        socket.SetPassword(password);
        socket.SetApop(apop);
        socket.SetTimeouts(5000, 5000);
    }

    // The number of messages a fresh session finds in the mailbox.
    int CountOnServer(const QString& user, const QString& password) {
        Pop3Socket socket;
        Configure(socket, user, password, false, MailTransport::Ssl3, false);
        QSignalSpy count(&socket, &Pop3Socket::MessageCount);
        socket.Connect();
        socket.CountMessages();
        socket.DisconnectFromServer();
        if (!count.wait(TestBudget(5000)))
            return -1;
        return count.at(0).at(0).toInt();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        m_server = std::make_unique<Pop3TestServer>(m_certificates);
        for (const char* user : {"plain", "apop", "secure", "secureapop", "cancel", "errors", "uidl"})
            m_server->AddUser(QLatin1String(user), QStringLiteral("pw-") + QLatin1String(user));
        QVERIFY2(m_server->Start(), qPrintable(m_server->Error()));
        QVERIFY(MyLog::Rotate());
    }

    // Without encryption, a server outside loopback gets no USER/PASS: nothing is sent,
    // the socket says why and ends, and the log says so too.
    void noUserPassWithoutEncryptionOutsideLoopback() {
        Pop3Socket socket;
        Configure(socket, QStringLiteral("plain"), QStringLiteral("Secret-7d1"), false, MailTransport::Ssl3, false);
        socket.SetAddress(QStringLiteral("192.0.2.1"));  // a connection attempt would only time out
        socket.SetPort(110);
        socket.SetTimeouts(20000, 20000);
        Recorder recorder(socket);
        const qsizetype logBefore = ReadTextFile(MyLog::LogFilePath(0)).size();
        socket.Connect();
        socket.CountMessages();
        socket.DisconnectFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() >= 2, 15000);
        socket.CountMessages();  // answered after anything still under way
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() >= 3, 15000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("error:%1").arg(int(Pop3Socket::UserCommand)),
                                               QStringLiteral("disconnected:102"),
                                               QStringLiteral("error:%1").arg(int(Pop3Socket::OtherCommand))}));
        QVERIFY2(recorder.texts.value(0).startsWith(QLatin1String("-ERR A log-in needs an encrypted connection method or APOP")),
                 qPrintable(recorder.texts.value(0)));
        QVERIFY(!socket.IsConnected());
        const QString log = ReadTextFile(MyLog::LogFilePath(0)).mid(logBefore);
        QVERIFY2(log.contains(QLatin1String("| Error | POP3 server 192.0.2.1: no USER/PASS log-in without encryption.")),
                 qPrintable(log));
        QVERIFY(!log.contains(QLatin1String("Secret-7d1")));
    }

    void countTopDeleteQuit_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("apop");
        QTest::newRow("plain, USER/PASS") << QStringLiteral("plain") << false << int(MailTransport::Ssl3) << false;
        QTest::newRow("plain, APOP") << QStringLiteral("apop") << false << int(MailTransport::Ssl3) << true;
        QTest::newRow("POP3S, TLS 1.2, USER/PASS") << QStringLiteral("secure") << true << int(MailTransport::Tls12) << false;
        QTest::newRow("POP3S, SSL 2/3 name, APOP") << QStringLiteral("secureapop") << true << int(MailTransport::SslNegotiated) << true;
    }
    void countTopDeleteQuit() {
        QFETCH(QString, user);
        QFETCH(bool, secure);
        QFETCH(int, variant);
        QFETCH(bool, apop);
        QVERIFY(m_server->AddMessage(user, Mail(1, 3)));
        QVERIFY(m_server->AddMessage(user, Mail(2, 10000)));
        QVERIFY(m_server->AddMessage(user, Mail(3, 1)));

        Pop3Socket socket;
        Configure(socket, user, QStringLiteral("pw-") + user, secure, variant, apop);
        Recorder recorder(socket);
        socket.Connect();
        QVERIFY(socket.IsConnected());
        socket.CountMessages();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() >= 2, 10000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("login"), QStringLiteral("count:3")}));

        for (int n = 1; n <= 3; ++n)
            socket.RetrieveLines(n, 50);
        for (int n = 1; n <= 3; ++n)
            socket.DeleteMessage(n);
        socket.DisconnectFromServer();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.last().startsWith(QLatin1String("disconnected")), 10000);
        QCOMPARE(recorder.events.mid(2),
                 QStringList({QStringLiteral("top:1"), QStringLiteral("top:2"), QStringLiteral("top:3"),
                              QStringLiteral("dele:1"), QStringLiteral("dele:2"), QStringLiteral("dele:3"),
                              QStringLiteral("disconnected:102")}));
        QCOMPARE(BodyLines(recorder.messages.at(0)), 3);
        QCOMPARE(BodyLines(recorder.messages.at(1)), 50);  // only the first 50 of 10,000 lines
        QVERIFY(recorder.messages.at(1).contains("Subject: Mail 2\r\n"));
        QVERIFY(recorder.messages.at(1).contains("\r\n\r\n.starts with a dot\r\nLine 2\r\n"));
        QVERIFY(!socket.IsConnected());
        QCOMPARE(m_server->MessagesInMailbox(user), 0);  // QUIT committed the deletions
    }

    void cancelledRunLeavesEveryMail() {
        const QString user = QStringLiteral("cancel");
        for (int n = 1; n <= 3; ++n)
            QVERIFY(m_server->AddMessage(user, Mail(n, 5)));
        {
            Pop3Socket socket;
            Configure(socket, user, QStringLiteral("pw-cancel"), false, MailTransport::Ssl3, false);
            Recorder recorder(socket);
            socket.Connect();
            socket.CountMessages();
            socket.RetrieveLines(1, 50);
            socket.DeleteMessage(1);
            socket.DeleteMessage(2);
            QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("dele:2")), 10000);
            socket.Close();
            QVERIFY(!socket.IsConnected());
            // Whatever the dropped session might still report would come before the
            // answers of a new session on the same socket, which finds every mail.
            recorder.events.clear();
            socket.Connect();
            socket.CountMessages();
            socket.DisconnectFromServer();
            QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral("disconnected:102")), 10000);
            QCOMPARE(recorder.events, QStringList({QStringLiteral("login"), QStringLiteral("count:3"),
                                                   QStringLiteral("disconnected:102")}));
        }
        QCOMPARE(CountOnServer(user, QStringLiteral("pw-cancel")), 3);
        QCOMPARE(m_server->MessagesInMailbox(user), 3);
    }

    // The unique ids of the mailbox: the same in every session, and a deleted message's
    // id is gone once QUIT committed the deletion.
    QMap<int, QString> UniqueIds(const QString& user, int deleteNumber = 0) {
        Pop3Socket socket;
        Configure(socket, user, QStringLiteral("pw-") + user, false, MailTransport::Ssl3, false);
        QSignalSpy listed(&socket, &Pop3Socket::UniqueIdsListed);
        QSignalSpy disconnected(&socket, &Pop3Socket::Disconnected);
        socket.Connect();
        socket.ListUniqueIds();
        if (deleteNumber > 0) socket.DeleteMessage(deleteNumber);
        socket.DisconnectFromServer();
        if (!disconnected.wait(TestBudget(10000)) || listed.size() != 1) return {};
        return listed.at(0).at(0).value<QMap<int, QString>>();
    }

    void uniqueIds() {
        const QString user = QStringLiteral("uidl");
        for (int n = 1; n <= 3; ++n)
            QVERIFY(m_server->AddMessage(user, Mail(n, 2)));
        const QMap<int, QString> first = UniqueIds(user);
        QCOMPARE(first.keys(), QList<int>({1, 2, 3}));
        QCOMPARE(QSet<QString>(first.cbegin(), first.cend()).size(), 3);
        QCOMPARE(UniqueIds(user, 2), first);  // stable across sessions
        const QMap<int, QString> after = UniqueIds(user);
        QCOMPARE(after.values(), QList<QString>({first.value(1), first.value(3)}));

        // Without a session the command is refused with the code of other commands.
        Pop3Socket socket;
        QSignalSpy error(&socket, &Pop3Socket::ServerError);
        socket.ListUniqueIds();
        QVERIFY(error.wait(TestBudget(5000)));
        QCOMPARE(error.at(0).at(0).toInt(), int(Pop3Socket::OtherCommand));
    }

    void negativeAnswers_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("apop");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("wrong password, USER/PASS") << QStringLiteral("Wrong-9f2") << false
                                                   << QStringList({QStringLiteral("error:1"), QStringLiteral("disconnected:102")});
        QTest::newRow("wrong password, APOP") << QStringLiteral("Wrong-9f2") << true
                                              << QStringList({QStringLiteral("error:1"), QStringLiteral("disconnected:102")});
        QTest::newRow("TOP and DELE of a missing message") << QStringLiteral("pw-errors") << false
                                                           << QStringList({QStringLiteral("login"), QStringLiteral("error:5"),
                                                                           QStringLiteral("error:3"), QStringLiteral("count:0"),
                                                                           QStringLiteral("disconnected:102")});
    }
    void negativeAnswers() {
        QFETCH(QString, password);
        QFETCH(bool, apop);
        QFETCH(QStringList, expected);
        Pop3Socket socket;
        Configure(socket, QStringLiteral("errors"), password, false, MailTransport::Ssl3, apop);
        Recorder recorder(socket);
        socket.Connect();
        socket.RetrieveLines(7, 50);
        socket.DeleteMessage(7);
        socket.CountMessages();
        socket.DisconnectFromServer();
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.events.size() >= expected.size(), qPrintable(recorder.events.join(u' ')), 10000);
        // A command after the end is answered after anything still under way.
        socket.CountMessages();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() > expected.size(), 10000);
        QCOMPARE(recorder.events, expected + QStringList{QStringLiteral("error:%1").arg(int(Pop3Socket::OtherCommand))});
        for (const QString& text : recorder.texts) {
            QVERIFY2(text.startsWith(QLatin1String("-ERR")), qPrintable(text));
            QVERIFY(!text.contains(password));
        }
    }

    void untrustedServerIsRefused() {
        Pop3TestServer rogue(m_certificates, true);
        rogue.AddUser(QStringLiteral("plain"), QStringLiteral("pw-plain"));
        QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
        Pop3Socket socket;
        Configure(socket, QStringLiteral("plain"), QStringLiteral("pw-plain"), true, MailTransport::Tls12, false);
        socket.SetPort(rogue.SecurePort());
        Recorder recorder(socket);
        socket.Connect();
        socket.CountMessages();
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.events.isEmpty(), 10000);
        // A command after the failure is answered after anything still under way.
        socket.CountMessages();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() >= 2, 10000);
        QCOMPARE(recorder.events, QStringList({QStringLiteral("error:%1").arg(int(MailTransport::SecureConnectionFailed)),
                                               QStringLiteral("error:%1").arg(int(Pop3Socket::OtherCommand))}));
        QCOMPARE(recorder.texts.size(), 2);
        QVERIFY2(recorder.texts.at(0).startsWith(QLatin1String("TLS handshake failed: ")), qPrintable(recorder.texts.at(0)));
        QCOMPARE(recorder.texts.at(1), QStringLiteral("-ERR Not connected."));
        QVERIFY(!socket.IsConnected());
    }

    // A connection that cannot be opened reports its code with the transport's own
    // description of the cause, never an empty text.
    void connectionFailuresNameTheirCause_data() {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("refused") << "closed port" << int(MailTransport::CouldNotConnect)
                                 << "^Connection refused by localhost:\\d+$";
        QTest::newRow("silent server") << "silent" << int(MailTransport::TimedOut)
                                       << "^Time-out after [1-3] s \\(localhost:\\d+\\)$";
        QTest::newRow("untrusted certificate") << "rogue" << int(MailTransport::SecureConnectionFailed)
                                               << "^TLS handshake failed: .*certificate.*";
    }
    void connectionFailuresNameTheirCause() {
        QFETCH(QString, peer);
        QFETCH(int, code);
        QFETCH(QString, pattern);
        LoopbackSocket loopback;  // bound; listening only for the silent server
        Pop3TestServer rogue(m_certificates, true);
        Pop3Socket socket;
        Configure(socket, QStringLiteral("plain"), QStringLiteral("pw-plain"), peer == "rogue", MailTransport::Tls12, false);
        if (peer == "rogue") {
            rogue.AddUser(QStringLiteral("plain"), QStringLiteral("pw-plain"));
            QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
            socket.SetPort(rogue.SecurePort());
        } else {
            QVERIFY(loopback.IsValid());
            if (peer == "silent") QVERIFY(loopback.Listen());
            socket.SetPort(loopback.Port());
            socket.SetTimeouts(1000, 1000);
        }
        Recorder recorder(socket);
        socket.Connect();
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.events.isEmpty(), 15000);
        QCOMPARE(recorder.events.first(), QStringLiteral("error:%1").arg(code));
        QVERIFY2(QRegularExpression(pattern).match(recorder.texts.first()).hasMatch(), qPrintable(recorder.texts.first()));
        QCOMPARE(socket.LastErrorDetail(), recorder.texts.first());
        QVERIFY(!recorder.texts.first().contains(QLatin1String("pw-plain")));
    }

    void cleanupTestCase() { m_server.reset(); }
};

QTEST_GUILESS_MAIN(Pop3TransportTest)
#include "pop3_transport_test.moc"
