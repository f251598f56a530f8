#pragma once
// The SMTP client socket. It lives on the GUI thread and holds the queue of
// outgoing messages; a transport thread of its own opens the connection (plain,
// STARTTLS or TLS from the first byte, AUTH as configured) and sends the queued
// messages one after another over that one connection. Every outcome comes back
// as a queued signal on the GUI thread, and a message leaves the queue in the same
// moment its MessageSent or ServerError signal is emitted.
#include "transport/MailTransport.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <tuple>

class CurlMailConnection;
class QThread;
struct SmtpShared;
struct SmtpWork;

class SmtpSocket : public QObject, public MailServerSettings {
    Q_OBJECT
public:
    explicit SmtpSocket(QObject* parent = nullptr);
    ~SmtpSocket() override;

    // Settings beyond the shared server settings; a socket starts in connection mode StartTls.
    void SetConnectionMode(int mode) { m_mode = mode; }  // MailTransport::SmtpConnectionMode
    int ConnectionMode() const { return m_mode; }
    void SetAuthentication(MailTransport::SmtpAuthentication auth) { m_auth = auth; }
    MailTransport::SmtpAuthentication Authentication() const { return m_auth; }

    // The queue of outgoing messages.
    void AppendMessage(const MailEnvelope& message);
    int MessageCount() const { return static_cast<int>(m_queue.size()); }
    // Discards every queued message; a message already on the wire is not reported.
    void DeleteAllMessages();

    // Connects when needed and sends the queue in order. With nothing queued, it
    // reports MailSent at once. Messages appended while a transfer runs join it.
    void SendMail();
    // Ends the connection with QUIT after the message on the wire; Disconnected follows.
    void DisconnectFromServer();
    // Cancels the rest of the work: every message that has not begun is dropped, the
    // message on the wire finishes and is still reported (MessageSent or ServerError,
    // or Error when it stalls past the time-out), then the connection ends with QUIT and
    // Disconnected follows. No message begins after this call; the queue ends empty.
    void FinishCurrentAndDisconnect();
    // Drops the connection at once. No signal of the dropped work follows.
    void Close();

    // True from SendMail until the connection is ended (also while connecting).
    bool IsConnected() const { return m_connected || m_sending; }
    int LastErrorCode() const { return m_lastError; }
    // A technical detail of the last failure (never holds the password).
    QString LastErrorDetail() const { return m_lastDetail; }

Q_SIGNALS:
    // The server greeted and the log-in (if any) succeeded.
    void ConnectionEstablished(const QString& greeting);
    // The server accepted the message (for at least one recipient).
    void MessageSent(const MailEnvelope& message);
    // The server refused the message with its code and text. A refusal that concerns
    // the connection comes with a null message, and Error follows: the log-in refused;
    // the sender refused, or a log-in or STARTTLS asked for first, whatever the
    // recipients (every message would meet it); or the transport's own code with its
    // description: a secure connection the socket could not set up (SecureConnectionFailed),
    // a log-in that would send the password without encryption to a host outside
    // loopback (EncryptionRequired, also logged).
    void ServerError(int code, const QString& text, const MailEnvelope& message);
    // One recipient of a message that went to the others was refused.
    void RecipientRefused(const MailEnvelope& message, const QString& recipient, int code, const QString& text);
    // The queue has been worked through.
    void MailSent();
    // The connection failed or broke (code as LastErrorCode()); the queue keeps what was not sent.
    void Error(int code);
    // Bytes of the message on the wire sent so far and still to send.
    void SendProgress(qint64 bytesSent, qint64 bytesLeft);
    // The connection ended after QUIT, or the server ended an idle connection.
    void Disconnected();

private:
    struct Entry {
        quint64 serial;
        MailEnvelope message;
    };
    MailTransport::ConnectionSettings CurrentSettings() const;
    void StartTransfer();

    // Results from the transport thread, run on the GUI thread.
    void OnConnected(quint64 generation, const QString& greeting);
    void OnMessageDone(quint64 generation, quint64 serial, bool accepted, int code, const QString& text,
                       const QList<std::tuple<QString, int, QString>>& refusedRecipients);
    void OnFailed(quint64 generation, int code, int serverCode, const QString& serverText, const QString& detail);
    void OnAllSent(quint64 generation, quint64 transfer);
    void OnDisconnected(quint64 generation, bool byServer);
    void OnProgress(quint64 generation, qint64 sent, qint64 left);

    // The transport thread: it waits for its next work (NextWork) and does it; a message
    // (RunJob) gets its connection, opened anew when none is open or the server ended it,
    // and its outcome goes back to the GUI thread.
    void WorkerLoop();
    SmtpWork NextWork();
    void RunJob(CurlMailConnection& connection, const SmtpWork& work);
    bool ConnectionFor(CurlMailConnection& connection, const SmtpWork& work);  // false: the transfer failed
    bool StillWanted(const SmtpWork& work);  // false when the transfer was cancelled meanwhile
    // Ends the transfer the work belongs to (unless Close() dropped it) and reports the failure.
    void FailTransfer(const SmtpWork& work, int code, int serverCode, const QString& serverText, const QString& detail);
    void Post(std::function<void()> call);

    int m_mode = MailTransport::StartTls;
    MailTransport::SmtpAuthentication m_auth = MailTransport::SmtpAuthentication::Automatic;

    QList<Entry> m_queue;
    quint64 m_nextSerial = 1;
    quint64 m_transferId = 0;
    quint64 m_generation = 0;
    bool m_sending = false;
    bool m_connected = false;
    bool m_finishing = false;  // FinishCurrentAndDisconnect waits for the message on the wire
    int m_lastError = 0;
    QString m_lastDetail;

    std::shared_ptr<SmtpShared> m_shared;
    QThread* m_thread = nullptr;
};
