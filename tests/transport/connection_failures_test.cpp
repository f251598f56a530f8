// The transport's failure texts as the windows show them: in English as they are made
// (and logged), in German translated, the quoted parts (address, the TLS library's or a
// server's words) kept; texts of other origin unchanged.
#include "transport/ConnectionFailures.h"
#include "platform/Localized.h"
#include "transport/MailTransport.h"

#include <QtTest>

class ConnectionFailuresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A description put back together with too many parts warns on the error output.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg"))); }
    void cleanup() { RemoveTranslations(); }
    void shownInTheInterfaceLanguage_data();
    void shownInTheInterfaceLanguage();
};

void ConnectionFailuresTest::shownInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("english");  // as made, logged and kept in a run's dictionary
    QTest::addColumn<QString>("german");   // as a German window shows it
    const QString place = ConnectionFailures::Place("127.0.0.1", 1);
    const QString refused = ConnectionFailures::Refused(place);
    QTest::newRow("refused") << refused << "Verbindung abgewiesen von 127.0.0.1:1.";
    QTest::newRow("no connection")
        << ConnectionFailures::NoConnection(place, "Network is unreachable: no route")
        << "Keine Verbindung zu 127.0.0.1:1: Network is unreachable: no route.";
    QTest::newRow("host not found") << ConnectionFailures::HostNotFound(" mail.example.org ")
                                    << "Hostname nicht gefunden: mail.example.org.";
    QTest::newRow("time-out") << ConnectionFailures::TimedOut(2600, place)
                              << "Zeitüberschreitung nach 3 s (127.0.0.1:1).";
    QTest::newRow("TLS") << ConnectionFailures::TlsFailed("certificate verify failed (%1)")
                         << "TLS-Handshake fehlgeschlagen: certificate verify failed (%1).";
    QTest::newRow("foreign greeting")
        << ConnectionFailures::ForeignGreeting("SMTP", place, "+OK Dovecot ready.")
        << "Der Server unter 127.0.0.1:1 spricht kein SMTP; er grüßt mit: +OK Dovecot ready.";
    QTest::newRow("no TLS") << ConnectionFailures::NotTls(place) << "Der Server unter 127.0.0.1:1 spricht kein TLS.";
    QTest::newRow("no TLS, a greeting")
        << ConnectionFailures::ForeignGreeting("TLS", place, "220 mail.test ESMTP")
        << "Der Server unter 127.0.0.1:1 spricht kein TLS; er grüßt mit: 220 mail.test ESMTP.";
    QTest::newRow("sender refused")
        << MailTransport::ErrorText(MailTransport::SessionRefused) + ' ' +
               ConnectionFailures::SenderRefused("news@example.org", 530, "Must issue a STARTTLS command first")
        << "Der Server hat es abgelehnt, auf dieser Verbindung E-Mails dieses Absenders anzunehmen. Der Server hat den "
           "Absender news@example.org abgelehnt: 530 Must issue a STARTTLS command first.";
    QTest::newRow("server closed") << ConnectionFailures::ServerClosed() << "Der Server hat die Verbindung geschlossen.";
    QTest::newRow("error code and server closed")
        << MailTransport::ErrorText(MailTransport::ConnectionLost) + ' ' + ConnectionFailures::ServerClosed()
        << "Der Server hat die Verbindung unerwartet beendet. Der Server hat die Verbindung geschlossen.";
    QTest::newRow("no answer") << ConnectionFailures::NoAnswer(1500)
                               << "Zeitüberschreitung nach 2 s ohne Antwort des Servers.";
    QTest::newRow("HTTP status") << ConnectionFailures::HttpStatus(503, place) << "HTTP-Status 503 von 127.0.0.1:1.";
    QTest::newRow("error code alone") << MailTransport::ErrorText(MailTransport::TimedOut)
                                      << "Der Server hat nicht rechtzeitig geantwortet.";
    QTest::newRow("error code and cause")
        << MailTransport::ErrorText(MailTransport::CouldNotConnect) + ' ' + refused
        << "Der Server war nicht erreichbar. Verbindung abgewiesen von 127.0.0.1:1.";
    QTest::newRow("connection test") << ConnectionFailures::UnspecificNetworkError() + " (" + refused + ')'
                                     << "Unspezifischer Netzwerkfehler ! (Verbindung abgewiesen von 127.0.0.1:1)";
    QTest::newRow("connection test without cause") << ConnectionFailures::UnspecificNetworkError()
                                                   << "Unspezifischer Netzwerkfehler !";
    // The transport's own words for settings it refuses before connecting, and for a
    // connection it lost, as it gives them.
    QTest::newRow("settings refused")
        << MailTransport::ErrorText(MailTransport::InvalidSettings) + " No server address or an invalid port"
        << "Die Serveradresse oder der Port ist ungültig. Keine Serveradresse oder ein ungültiger Port.";
    QTest::newRow("settings refused, cause alone") << "No server address or an invalid port"
                                                   << "Keine Serveradresse oder ein ungültiger Port.";
    QTest::newRow("connection lost, not connected")
        << MailTransport::ErrorText(MailTransport::ConnectionLost) + " Not connected"
        << "Der Server hat die Verbindung unerwartet beendet. Nicht verbunden.";
    QTest::newRow("server's answer") << "535 5.7.8 Authentication credentials invalid"
                                     << "535 5.7.8 Authentication credentials invalid";
}

void ConnectionFailuresTest::shownInTheInterfaceLanguage() {
    QFETCH(QString, english);
    QFETCH(QString, german);
    // Shown, every cause is a whole sentence in English too: the full stop the German ends
    // with and the made text lacks is added, nothing else changes.
    const bool finished = german.endsWith(u'.') && !english.endsWith(u'.');
    QCOMPARE(ConnectionFailures::Shown(english), finished ? english + u'.' : english);
    QVERIFY(InstallTranslations("de") > 0);
    QCOMPARE(ConnectionFailures::Shown(english), german);
    // What is made meanwhile stays English, for the log.
    QCOMPARE(ConnectionFailures::Refused("127.0.0.1:1"), QString("Connection refused by 127.0.0.1:1"));
    QCOMPARE(MailTransport::ErrorText(MailTransport::CouldNotConnect), QString("The server could not be reached."));
}

QTEST_GUILESS_MAIN(ConnectionFailuresTest)
#include "connection_failures_test.moc"
