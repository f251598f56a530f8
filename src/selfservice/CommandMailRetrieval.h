#pragma once
// The command mails of a self-service run over POP3: the connection, the unique ids of the
// mailbox, the tops of every mail (a returned mail's read further), each handled mail's
// deletion and the QUIT. The run drives it a phase at a time and hands it its socket's
// events; what they mean for the run (its state, a failure's cause) stays the run's.
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>

class Pop3Socket;

class CommandMailRetrieval {
public:
    // mails: the raw tops, by number - 1 (the run's list, which others read).
    explicit CommandMailRetrieval(QList<QByteArray>& mails) : m_mails(mails) {}

    // A server's reply on one line, as the log writes it.
    static QString OneLine(QString text);

    Pop3Socket* Socket() const { return m_pop3; }
    void SetSocket(Pop3Socket* socket) { m_pop3 = socket; }

    // A new run: nothing counted, listed or read, the list of mails emptied.
    void Reset();
    // The mailbox of the settings, configured and connected to (the log-in follows).
    void Connect();
    // The mailbox's key among the handled mails (set by Connect).
    const QString& Mailbox() const { return m_mailbox; }

    // Once the mailbox has told its count: the list of mails sized for it and its unique
    // ids asked for. False for an empty mailbox (nothing asked).
    bool List(int count);
    bool Listed() const { return m_uidsDone; }
    const QMap<int, QString>& UniqueIds() const { return m_uids; }
    // The mail's listed unique id, else one made of its text.
    QString UniqueId(int number) const;

    // Asks for every mail's top at once: the answers arrive while the run waits.
    void RetrieveAll();
    bool Retrieved() const { return m_received >= m_total; }
    int Total() const { return m_total; }

    // Marks a mail for deletion; its text is no longer kept.
    void Delete(int number);
    // The QUIT that deletes the marked mails; Closed() once the server has closed.
    void Quit();
    bool Closed() const { return m_popClosed; }
    // An early end: closed without QUIT, every mail stays in the mailbox.
    void Close();

    // The socket's events.
    void LoggedIn(Pop3Socket* socket);
    void UniqueIdsListed(const QMap<int, QString>& ids);
    // A mail's top: true once it counts as read (a returned mail's is read further first).
    bool TopRetrieved(Pop3Socket* socket, int number, const QByteArray& message);
    // A refusal of the server: the run's failure cause (logged); none when it only said
    // that it lists no unique ids.
    std::optional<QString> Refused(int code, const QString& text);
    // A lost connection: the run's failure cause (logged); none for the close after the
    // run's own QUIT, or when reported says the failure is already known.
    std::optional<QString> Disconnected(Pop3Socket* socket, bool reported);

private:
    QList<QByteArray>& m_mails;
    QPointer<Pop3Socket> m_pop3;
    QString m_mailbox;
    int m_total = 0;
    int m_received = 0;
    QList<bool> m_have;
    QList<bool> m_extended;
    bool m_uidsAsked = false;
    bool m_uidsDone = false;
    QMap<int, QString> m_uids;
    bool m_quitSent = false;
    bool m_popClosed = false;
};
