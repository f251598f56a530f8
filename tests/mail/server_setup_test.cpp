// How the stored mail-server values configure a connection, read once for every caller:
// the send engine and the self-service run read the settings, the connection tests and
// the mailbox clean-up a copy of the preferences' form under the same keys. Fallbacks for
// missing or unreadable values, the port's bounds and the rule that no log-in goes
// unencrypted to a server outside loopback.
#include "mail/MailServerSetup.h"
#include "transport/MailTransport.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "preferencerules/MailServerRules.h"
#include "settings/AppState.h"

#include <QtTest>

namespace {
// Where the values come from, and who configures the socket with them.
enum class Caller { Settings, Form };

// A default-constructed QVariant is invalid, which sets it apart from 0 or an empty string; Put()
// relies on this.
const QVariant kMissing;

// A value under its key, or no key at all for a missing value.
void Put(QVariantMap& values, const char* key, const QVariant& value) {
    // Leaving the key out tests a setting that was never stored. Inserting an invalid value would
    // test something else, a key that exists without content.
    if (value.isValid()) values.insert(QString::fromLatin1(key), value);
}

// The map is taken by value because the form's path removes the password from it; the caller's map
// stays complete for the last check in smtp().
void ConfigureSmtp(Caller caller, SmtpSocket& socket, QVariantMap values, bool* withheld) {
    // The settings path replaces all settings with the row's values, reads them back through
    // SmtpFrom and asks for the log-in to be withheld on an unencrypted remote connection. Apply
    // reports whether that happened.
    if (caller == Caller::Settings) {
        App().ConfigDetails = values;
        *withheld = MailServerSetup::Apply(socket, MailServerSetup::SmtpFrom(App().ConfigDetails),
                                           MailServerSetup::UnencryptedLogin::Withheld);
        return;
    }
    // This path gives no verdict about the log-in, so withheld is false for each row.
    MailServerRules::ConfigureSmtp(socket, values);
    *withheld = false;
    QVERIFY(!values.contains("SMTPPassword"));  // the password lives only in the socket
}
}  // namespace

// Each row holds stored values and the state of the socket they must lead to. All rows run once as
// settings and once as form, so the two ways of configuring cannot drift apart unnoticed.
class MailServerSetupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void smtp_data();
    void smtp();
    void pop3_data();
    void pop3();
};

void MailServerSetupTest::smtp_data() {
    QTest::addColumn<int>("caller");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QVariant>("method");
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("connectionMode");
    QTest::addColumn<int>("expectedPort");
    QTest::addColumn<bool>("loginWithheld");  // for a caller that sends: no log-in offered
    // An unencrypted row must leave the socket's variant alone. The expected value is therefore
    // taken from a fresh socket instead of being written down as a constant.
    const int keepVariant = SmtpSocket().SslConnectionType();
    // Method, mode and port are QVariants so that a row can hold a number, a string or no value at
    // all. The port_ at the end is the port expected on the socket, not the stored one.
    struct Row {
        const char* name;
        QString host;
        QVariant method, mode, port;
        bool secure;
        int variant, connectionMode, port_;
        bool withheld;
    };
    // The stored method selects the encryption: 0 is none, 1 and 2 are negotiated, 5 is TLS 1.2.
    // The mode, 0 for STARTTLS and 1 for SSL/TLS, is set even on unencrypted rows. Blanks around a
    // port are ignored, so " 2525 " gives 2525, while 70000, -25, "x" and a missing port all give
    // 0 instead of a nearby valid port.
    const Row rows[] = {
        {"plain, remote: log-in withheld", "smtp.example.org", 0, 0, "25", false, keepVariant, int(MailTransport::StartTls), 25, true},
        {"plain, loopback: log-in offered", "127.0.0.1", 0, kMissing, 25, false, keepVariant, int(MailTransport::StartTls), 25, false},
        {"plain, localhost: log-in offered", "localhost", "0", 1, " 2525 ", false, keepVariant, int(MailTransport::SslTls), 2525, false},
        {"SSL row, remote", "smtp.example.org", 1, 1, 465, true, int(MailTransport::SslNegotiated), int(MailTransport::SslTls), 465, false},
        {"failsafe row as SSL", "smtp.example.org", 2, 0, 465, true, int(MailTransport::SslNegotiated), int(MailTransport::StartTls), 465, false},
        {"TLS 1.2 row", "smtp.example.org", 5, 0, 587, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 587, false},
        // A method or mode that names no row is the default, TLS 1.2 with STARTTLS, as the
        // preferences show it.
        {"missing method and mode: the defaults", "smtp.example.org", kMissing, kMissing, 587, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 587, false},
        {"method naming no row", "smtp.example.org", 9, 7, 587, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 587, false},
        {"unreadable method", "smtp.example.org", "TLS", -1, 587, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 587, false},
        {"port above the range", "smtp.example.org", 5, 0, 70000, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 0, false},
        {"negative port", "smtp.example.org", 5, 0, -25, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 0, false},
        {"port not a number", "smtp.example.org", 5, 0, "x", true, int(MailTransport::Tls12), int(MailTransport::StartTls), 0, false},
        {"missing port", "smtp.example.org", 5, 0, kMissing, true, int(MailTransport::Tls12), int(MailTransport::StartTls), 0, false},
    };
    // The expectation differs between the callers in one column only: a withheld log-in is
    // expected just from the settings path. The caller's name goes into the tag, so both runs of a
    // row can be told apart, as in "form: TLS 1.2 row".
    for (const Caller caller : {Caller::Settings, Caller::Form})
        for (const Row& r : rows)
            QTest::addRow("%s: %s", caller == Caller::Settings ? "settings" : "form", r.name)
                << int(caller) << r.host << r.method << r.mode << r.port << r.secure << r.variant << r.connectionMode
                << r.port_ << (caller == Caller::Settings && r.withheld);
}

void MailServerSetupTest::smtp() {
    QFETCH(int, caller);
    QFETCH(QString, host);
    QFETCH(QVariant, method);
    QFETCH(QVariant, mode);
    QFETCH(QVariant, port);
    QFETCH(bool, secure);
    QFETCH(int, variant);
    QFETCH(int, connectionMode);
    QFETCH(int, expectedPort);
    QFETCH(bool, loginWithheld);
    // User name and password are present in each row, so an empty user name on the socket can only
    // come from the log-in being withheld.
    QVariantMap values{{"SMTPServerAddress", host}, {"SMTPUserName", "sender"}, {"SMTPPassword", "secret"}};
    Put(values, "SMTPConnectionMethod", method);
    Put(values, "SMTPAuthenticationType", mode);
    Put(values, "SMTPPort", port);
    SmtpSocket socket;
    bool withheld = false;
    ConfigureSmtp(Caller(caller), socket, values, &withheld);
    QCOMPARE(socket.Address(), host);
    QCOMPARE(socket.Secure(), secure);
    QCOMPARE(socket.SslConnectionType(), variant);
    QCOMPARE(socket.ConnectionMode(), connectionMode);
    QCOMPARE(socket.Port(), expectedPort);
    QCOMPARE(withheld, loginWithheld);
    // The flag alone would not be enough: when the log-in is withheld, the socket must not hold
    // the user name either.
    QCOMPARE(socket.Username(), loginWithheld ? QString() : QStringLiteral("sender"));
    // The rule itself, whoever applies it: the same verdict for the same values.
    const bool remotePlain = !secure && !MailTransport::IsLoopbackHost(host);
    // The verdict depends on the values alone, not on who asks. For "form: plain, remote" the
    // socket keeps "sender" and withheld is false, yet LoginWithheld still answers true.
    QCOMPARE(MailServerSetup::LoginWithheld(MailServerSetup::SmtpFrom(values)), remotePlain);
}

void MailServerSetupTest::pop3_data() {
    QTest::addColumn<int>("caller");
    QTest::addColumn<QVariant>("method");
    QTest::addColumn<QVariant>("login");
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("apop");
    QTest::addColumn<int>("expectedPort");
    // Taken from a fresh socket for the same reason as in smtp_data(): the unencrypted row must
    // not change the variant.
    const int keepVariant = Pop3Socket().SslConnectionType();
    struct Row {
        const char* name;
        QVariant method, login, port;
        bool secure;
        int variant;
        bool apop;
        int port_;
    };
    // The numbers are not those of SMTP: TLS 1.2 is 4 here, and 5, a valid SMTP method, names no
    // row and falls back to the default. Log-in type 1 means APOP, 0 means USER/PASS. The port
    // does not follow the method: 110 stays 110 although the default is encrypted. 65536 is the
    // first number above the range and gives 0.
    const Row rows[] = {
        {"plain with APOP", 0, 1, "110", false, keepVariant, true, 110},
        {"SSL row, USER/PASS", 1, 0, 995, true, int(MailTransport::SslNegotiated), false, 995},
        {"TLS 1.2 row", 4, 0, " 995 ", true, int(MailTransport::Tls12), false, 995},
        // Values that name no row are the defaults, TLS 1.2 with USER/PASS.
        {"missing method and log-in type: the defaults", kMissing, kMissing, 110, true, int(MailTransport::Tls12), false, 110},
        {"values naming no row", 5, 2, 110, true, int(MailTransport::Tls12), false, 110},
        {"port above the range", 1, 0, 65536, true, int(MailTransport::SslNegotiated), false, 0},
        {"port not a number", 1, 0, "pop", true, int(MailTransport::SslNegotiated), false, 0},
    };
    for (const Caller caller : {Caller::Settings, Caller::Form})
        for (const Row& r : rows)
            QTest::addRow("%s: %s", caller == Caller::Settings ? "settings" : "form", r.name)
                << int(caller) << r.method << r.login << r.port << r.secure << r.variant << r.apop << r.port_;
}

void MailServerSetupTest::pop3() {
    QFETCH(int, caller);
    QFETCH(QVariant, method);
    QFETCH(QVariant, login);
    QFETCH(QVariant, port);
    QFETCH(bool, secure);
    QFETCH(int, variant);
    QFETCH(bool, apop);
    QFETCH(int, expectedPort);
    // Server and log-in are the same for all rows; only the three values added below vary, each
    // left out when the row has it as missing.
    QVariantMap values{{"POPServerAddress", "pop.example.org"}, {"POPUserName", "reader"}, {"POPPassword", "secret"}};
    Put(values, "POPConnectionMethod", method);
    Put(values, "POPAuthenticationType", login);
    Put(values, "POPPort", port);
    Pop3Socket socket;
    // Both branches configure the same socket, and all checks after them are shared, so the
    // settings and the form must lead to one result.
    if (Caller(caller) == Caller::Settings) {
        App().ConfigDetails = values;
        MailServerSetup::Apply(socket, MailServerSetup::Pop3From(App().ConfigDetails));
    } else {
        MailServerRules::ConfigurePop3(socket, values);
        // As with SMTP, the password must be gone from the form's map once the socket has it.
        QVERIFY(!values.contains("POPPassword"));
    }
    QCOMPARE(socket.Address(), QStringLiteral("pop.example.org"));
    QCOMPARE(socket.Username(), QStringLiteral("reader"));
    QCOMPARE(socket.Secure(), secure);
    QCOMPARE(socket.SslConnectionType(), variant);
    QCOMPARE(socket.Apop(), apop);
    QCOMPARE(socket.Port(), expectedPort);
}

QTEST_GUILESS_MAIN(MailServerSetupTest)
#include "server_setup_test.moc"
