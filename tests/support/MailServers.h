#pragma once
// Real mail servers for the transport tests, on loopback ports that the system chooses:
// an SMTP server built on aiosmtpd (tests/support/smtp_server.py) that records every
// envelope, and a private Dovecot instance serving POP3 and POP3S from a Maildir in
// a temporary folder. Certificates come from a test CA made with openssl.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A TCP socket bound to a port of 127.0.0.1 that the system chose, open for the
// lifetime of the object, so that no other test can take the port meanwhile. Without
// Listen() a connection to it is refused at once.
class LoopbackSocket {
public:
    LoopbackSocket();
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    bool IsValid() const { return m_port > 0; }
    int Port() const { return m_port; }
    int Descriptor() const { return m_fd; }
    bool Listen();
    void Close();  // the port stays taken while another process holds the socket

private:
    int m_fd = -1;
    int m_port = 0;
};

// A test CA with a server certificate for "localhost" (and not for 127.0.0.1), and a
// second, unknown CA with a server certificate of its own.
class TestCertificates {
public:
    TestCertificates();
    bool IsValid() const { return m_valid; }
    QString Error() const { return m_error; }
    QString CaFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString ServerCertificate() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString ServerKey() const { return m_dir.filePath(QStringLiteral("server.key")); }
    QString UnknownServerCertificate() const { return m_dir.filePath(QStringLiteral("rogue-server.pem")); }
    QString UnknownServerKey() const { return m_dir.filePath(QStringLiteral("rogue-server.key")); }

private:
    bool MakeCa(const QString& name, const QString& subject);
    bool MakeServer(const QString& name, const QString& ca);
    bool Run(const QStringList& arguments);

    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
};

// Sets ONDRELO_CA_FILE for the lifetime of the object and restores it afterwards.
class ScopedCaFile {
public:
    explicit ScopedCaFile(const QString& path);
    ~ScopedCaFile();

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

class SmtpTestServer {
public:
    struct Options {
        bool tls = true;              // offer STARTTLS (or TLS from the first byte, below)
        bool implicitTls = false;
        bool unknownCa = false;       // serve the certificate of the unknown CA
        QString user;                 // AUTH required when set
        QString password;
        bool authWithoutTls = false;  // offer AUTH on a plain connection too
        QStringList refuse;           // recipients refused with 550
        QStringList refuseDomains;    // every recipient of these domains refused as those of `refuse`
        int dieAfter = -1;            // the process vanishes when message N+1 begins
        int stallAfter = -1;          // the server stops answering when message N+1 begins
        int answerDelayMs = 0;        // a slow server: each message is accepted this much later
        bool pipelining = false;      // name the PIPELINING extension (commands may come together)
        bool requireStartTls = false; // every command but EHLO/STARTTLS/QUIT gets "530 ..." before STARTTLS
        QString mailFromReply;        // the answer to every MAIL FROM ("553 5.7.1 ..."), when set
        QString rcptReply;            // the answer to every RCPT TO, when set
        QString refuseReply;          // the answer to a recipient of `refuse` or `refuseDomains` ("%s" is its
                                      // address), when set
        bool fqdnHelo = false;        // as Postfix's reject_non_fqdn_helo_hostname: a RCPT TO after an EHLO
                                      // name that is neither fully qualified nor an address literal gets 504
        bool smtpUtf8 = false;        // name the SMTPUTF8 extension and take UTF-8 commands; without it a
                                      // command that is not ASCII gets "500 Error: strict ASCII mode"
    };

    SmtpTestServer(const TestCertificates& certificates, const Options& options);
    ~SmtpTestServer();

    bool Start();
    QString Error() const { return m_error; }
    int Port() const { return m_port; }
    void Kill();
    bool IsRunning() const { return m_process.state() != QProcess::NotRunning; }

    // Every message the server accepted, in order: mail_from, rcpt_tos, data,
    // peer_port (the client's port: one per connection), tls (the TLS version, empty when plain), login,
    // helo (the name the client greeted with), mail_options (the parameters of MAIL FROM).
    QList<QJsonObject> Envelopes() const;
    // How many there are: only what the server wrote since the last call is read, so that a
    // benchmark may ask it from the window's thread at every turn of a long send.
    qsizetype EnvelopeCount() const;
    // The connections the server has accepted, and those that have ended: once every
    // accepted one has ended, nothing more shows up in Envelopes() from them.
    int Connections() const { return CountSessions(false); }
    int EndedConnections() const { return CountSessions(true); }
    // The MAIL FROM commands the server has received, answered or not (a stalling or
    // dying server counts the one it stops at).
    int MailCommands() const;

private:
    int CountSessions(bool ended) const;
    int CountSessionLines(const QByteArray& line) const;

    const TestCertificates& m_certificates;
    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    mutable qint64 m_countedBytes = 0;  // of the envelopes' file, up to the last whole line
    mutable qsizetype m_counted = 0;
};

// A private Postfix instance on a loopback port (tests/support/postfix-main.cf.in): its
// own configuration, queue and data folders under a temporary folder, every message it
// takes discarded. It speaks as Postfix does to a sender that has not logged in: it
// relays to the domains it accepts and refuses to relay to any other at RCPT TO
// ("550 5.7.1 <address>: Relay access denied"), and it refuses the single addresses of
// relayRefused with the same words, through its recipient access map. Postfix's master
// runs as root only: without root, Start fails and says so.
class PostfixTestServer {
public:
    struct Options {
        QStringList acceptedDomains;  // relayed to
        QStringList relayRefused;     // addresses of those domains refused as relaying
        bool smtpUtf8 = true;         // smtputf8_enable: offer SMTPUTF8 (Postfix's default)
    };

    explicit PostfixTestServer(const Options& options);
    ~PostfixTestServer();

    bool Start();
    QString Error() const { return m_error; }
    int Port() const { return m_port; }
    void Stop();
    // Its log, as far as it has been written.
    QString Log() const;
    // The recipients it refused ("NOQUEUE: reject: RCPT ... to=<address>"), by its log.
    QStringList Rejected() const;

private:
    bool Configure();
    bool WaitForGreeting(int timeoutMs);
    QString Etc() const { return m_dir.filePath(QStringLiteral("etc")); }

    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

class Pop3TestServer {
public:
    explicit Pop3TestServer(const TestCertificates& certificates, bool unknownCa = false);
    ~Pop3TestServer();

    // Before Start: a mailbox with its password (stored for APOP too).
    void AddUser(const QString& name, const QString& password);
    bool Start();
    QString Error() const { return m_error; }
    void Stop();
    int Port() const { return m_port; }         // POP3
    int SecurePort() const { return m_securePort; }  // POP3S

    // Puts a message into the user's Maildir (usable before and after Start).
    bool AddMessage(const QString& user, const QByteArray& message);
    // Messages in the user's Maildir (new and cur).
    int MessagesInMailbox(const QString& user) const;
    QString Log() const;
    // Sessions of the user that Dovecot has ended, by its log: a session's deletions are
    // final (after QUIT) or dropped (any other end) before it logs that end.
    int EndedSessions(const QString& user) const;

private:
    QString Home(const QString& user) const;
    bool WaitForGreeting(int timeoutMs);

    const TestCertificates& m_certificates;
    bool m_unknownCa;
    QTemporaryDir m_dir;
    // The listening sockets are made here and handed to Dovecot (as systemd would):
    // their ports are never free in between.
    LoopbackSocket m_plainSocket;
    LoopbackSocket m_secureSocket;
    QProcess m_process;
    QStringList m_users;
    int m_port = 0;
    int m_securePort = 0;
    int m_mailUid = -1;
    int m_mailGid = -1;
    int m_messageSerial = 0;
    QString m_error;
};

