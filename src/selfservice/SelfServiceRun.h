#pragma once
// The self-service run: retrieval of command mails over POP3, their processing, the
// replies over SMTP and the scheduled mailings. A headless engine whose Step() the
// thread "ThreadSelfService" calls between events, and whose socket handlers receive
// the events of "SocketReceiveMailsSelfService" and "SocketSendMailsSelfService".
#include "platform/MailTransport.h"
#include "platform/Pop3Socket.h"
#include "platform/SmtpSocket.h"
#include "settings/AppState.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class EmailAttachment;  // an attachment of an outgoing mail (mail layer)
class EmailMessage;     // a retrieved or outgoing mail (mail layer)

class SelfServiceRun : public QObject {
    Q_OBJECT
public:
    explicit SelfServiceRun(QObject* parent = nullptr);

    SharedDictionary Communication;             // ThreadSelfServiceCommunication
    QList<std::shared_ptr<EmailMessage>> MailsReceived;
    QList<std::shared_ptr<EmailAttachment>> Attachments;
    Dictionary SchedulerCommunication;          // "RunNow", "LastExecution" (MicrosecondClock)
    QStringList ScheduledMailings;

    // One step of the run; true while more steps follow.
    bool Step();

public Q_SLOTS:
    void SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* socket);
    void SocketReceiveMailsSelfService_MessageCount(Pop3Socket* socket, int count);
    void SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* socket, int number, const QByteArray& message);
    void SocketReceiveMailsSelfService_ServerError(Pop3Socket* socket, int code, const QString& text);
    void SocketReceiveMailsSelfService_Disconnected(Pop3Socket* socket);
    void SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* socket, const QString& greeting);
    void SocketSendMailsSelfService_Error(SmtpSocket* socket);
    void SocketSendMailsSelfService_MailSent(SmtpSocket* socket);
    bool SocketSendMailsSelfService_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft);
    void SocketSendMailsSelfService_ServerError(SmtpSocket* socket, int code, const QString& text,
                                                const MailEnvelope& message);
    void SocketSendMailsSelfService_MessageSent(SmtpSocket* socket, const MailEnvelope& message);
};
