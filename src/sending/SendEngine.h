#pragma once
// The background send of a mailing, a resumed mailing or a preview: a headless engine
// whose Step() the thread "ThreadSendMailing" calls between events (one recipient a
// step), and whose socket handlers receive the events of "SocketSendMailing". Its
// communication dictionary is read by the watch timer and the activity window.
#include "platform/CooperativeThread.h"
#include "platform/MailTransport.h"
#include "platform/SmtpSocket.h"
#include "settings/AppState.h"

#include <QList>
#include <QObject>
#include <memory>

class EmailAttachment;  // an attachment of an outgoing mail (mail layer)

class SendEngine : public QObject {
    Q_OBJECT
public:
    explicit SendEngine(QObject* parent = nullptr);

    SharedDictionary Communication;  // ThreadSendMailingCommunication
    QList<std::shared_ptr<EmailAttachment>> Attachments;

    // One step of the send; true while more steps follow.
    bool Step();

public Q_SLOTS:
    void SocketSendMailing_ConnectionEstablished(SmtpSocket* socket, const QString& greeting);
    void SocketSendMailing_Error(SmtpSocket* socket);
    void SocketSendMailing_MailSent(SmtpSocket* socket);
    void SocketSendMailing_MessageSent(SmtpSocket* socket, const MailEnvelope& message);
    void SocketSendMailing_ServerError(SmtpSocket* socket, int code, const QString& text, const MailEnvelope& message);
    bool SocketSendMailing_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft);
};
