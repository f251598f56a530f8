#pragma once
// The POP3 client socket. It lives on the GUI thread; a transport thread of its own
// connects (plain or TLS from the first byte), logs in with USER/PASS or APOP and
// carries out the queued commands in order. Every answer comes back as a queued
// signal on the GUI thread.
//
// Without encryption, a server outside loopback gets no USER/PASS: Connect then ends
// at once with ServerError(UserCommand, "-ERR …") and Disconnected, and a log line;
// APOP (which sends a digest only) is used as set.
//
// Deletions become final only with DisconnectFromServer (QUIT). Close() leaves
// without committing them: it sends RSET before QUIT when the connection is idle
// and drops it at once otherwise, so the mailbox keeps every message.
#include "transport/MailTransport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;
struct Pop3Shared;
struct Pop3Command;

class Pop3Socket : public QObject, public MailServerSettings {
    Q_OBJECT
public:
    // Codes of the failed command in ServerError.
    enum CommandCode { OtherCommand = 0, PassCommand = 1, UserCommand = 2, DeleCommand = 3,
                       ListCommand = 4, TopCommand = 5, RetrCommand = 6 };

    explicit Pop3Socket(QObject* parent = nullptr);
    ~Pop3Socket() override;

    // Settings beyond the shared server settings, read by Connect().
    void SetApop(bool on) { m_apop = on; }
    bool Apop() const { return m_apop; }

    // Commands, carried out in the order given.
    void Connect();                               // then LoginSuccessful
    void CountMessages();                         // STAT, then MessageCount
    void RetrieveLines(int number, int lines);    // TOP, then TopLinesRetrieved
    void RetrieveMessage(int number);             // RETR, then MessageRetrieved
    void DeleteMessage(int number);               // DELE, then MessageDeleted
    void ListUniqueIds();                         // UIDL, then UniqueIdsListed
    void DisconnectFromServer();                  // QUIT (commits deletions), then Disconnected
    void Close();                                 // leaves without committing; no signal follows

    bool IsConnected() const { return m_connected; }
    int LastErrorCode() const { return m_lastError; }
    QString LastErrorDetail() const { return m_lastDetail; }

Q_SIGNALS:
    void LoginSuccessful();
    void MessageCount(int count);
    // The message's header and first lines, or the whole message: the text as the
    // server sent it, dot-unstuffed, every line ending with CR LF.
    void TopLinesRetrieved(int number, const QByteArray& message);
    void MessageRetrieved(int number, const QByteArray& message);
    void MessageDeleted(int number);
    // The unique id of every message the mailbox lists (message number to id); a server
    // that refuses UIDL answers with ServerError(OtherCommand, "-ERR …").
    void UniqueIdsListed(const QMap<int, QString>& ids);
    // A negative answer ("-ERR …", code = the command's CommandCode), or a failure of
    // the connection other than 101/102 (code = the error code, text = the transport's
    // description of the cause: "Connection refused by host:port", "TLS handshake failed:
    // …", "Time-out after N s …").
    void ServerError(int code, const QString& text);
    // The connection ended: LastErrorCode() is 102 after QUIT or a refused log-in,
    // 101 when the server dropped it.
    void Disconnected();

private:
    friend class Pop3Session;  // the transport thread's side

    void Enqueue(const Pop3Command& command);
    void WorkerLoop();
    void Post(std::function<void()> call);

    void OnLoggedIn(quint64 generation);
    void OnCount(quint64 generation, int count);
    void OnLines(quint64 generation, bool whole, int number, const QByteArray& message);
    void OnDeleted(quint64 generation, int number);
    void OnUniqueIds(quint64 generation, const QMap<int, QString>& ids);
    void OnServerError(quint64 generation, int code, const QString& text);
    void OnFailed(quint64 generation, int code, const QString& detail);
    void OnDisconnected(quint64 generation);

    bool m_apop = false;

    quint64 m_generation = 0;
    bool m_connected = false;
    int m_lastError = 0;
    QString m_lastDetail;

    std::shared_ptr<Pop3Shared> m_shared;
    QThread* m_thread = nullptr;
};
