#include "selfservice/SelfServiceRun.h"

#include "platform/DateTimes.h"

// Until the run is built, it ends after its first step and every socket event changes
// nothing.
SelfServiceRun::SelfServiceRun(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("SelfServiceRun"));
    SchedulerCommunication.insert(QStringLiteral("RunNow"),
                                  App().ConfigDetails.value(QStringLiteral("SelfServiceRunAtStartup"), true));
    SchedulerCommunication.insert(QStringLiteral("LastExecution"), MicrosecondClock());
}

bool SelfServiceRun::Step() { return false; }

void SelfServiceRun::SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* /*socket*/) {}
void SelfServiceRun::SocketReceiveMailsSelfService_MessageCount(Pop3Socket* /*socket*/, int /*count*/) {}
void SelfServiceRun::SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* /*socket*/, int /*number*/,
                                                                     const QByteArray& /*message*/) {}
void SelfServiceRun::SocketReceiveMailsSelfService_ServerError(Pop3Socket* /*socket*/, int /*code*/,
                                                               const QString& /*text*/) {}
void SelfServiceRun::SocketReceiveMailsSelfService_Disconnected(Pop3Socket* /*socket*/) {}
void SelfServiceRun::SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* /*socket*/,
                                                                      const QString& /*greeting*/) {}
void SelfServiceRun::SocketSendMailsSelfService_Error(SmtpSocket* /*socket*/) {}
void SelfServiceRun::SocketSendMailsSelfService_MailSent(SmtpSocket* /*socket*/) {}
bool SelfServiceRun::SocketSendMailsSelfService_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/,
                                                             qint64 /*bytesLeft*/) {
    return false;
}
void SelfServiceRun::SocketSendMailsSelfService_ServerError(SmtpSocket* /*socket*/, int /*code*/,
                                                            const QString& /*text*/, const MailEnvelope& /*message*/) {}
void SelfServiceRun::SocketSendMailsSelfService_MessageSent(SmtpSocket* /*socket*/, const MailEnvelope& /*message*/) {}
