#include "sending/SendEngine.h"

// Until the send is built, a run ends after its first step and every socket event
// changes nothing.
SendEngine::SendEngine(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SendEngine")); }

bool SendEngine::Step() { return false; }

void SendEngine::SocketSendMailing_ConnectionEstablished(SmtpSocket* /*socket*/, const QString& /*greeting*/) {}
void SendEngine::SocketSendMailing_Error(SmtpSocket* /*socket*/) {}
void SendEngine::SocketSendMailing_MailSent(SmtpSocket* /*socket*/) {}
void SendEngine::SocketSendMailing_MessageSent(SmtpSocket* /*socket*/, const MailEnvelope& /*message*/) {}
void SendEngine::SocketSendMailing_ServerError(SmtpSocket* /*socket*/, int /*code*/, const QString& /*text*/,
                                               const MailEnvelope& /*message*/) {}
bool SendEngine::SocketSendMailing_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/, qint64 /*bytesLeft*/) {
    return false;
}
