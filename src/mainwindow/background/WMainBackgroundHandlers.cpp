#include "mainwindow/WMain.h"

// The handlers of the background objects' events. Their behaviour comes with the
// subsystems that own the activities (sending, self-service, data exchange, the start
// page's statistics and status box, the special-mail queue); until then a thread's
// run ends after its first step and every other event changes nothing.
bool WMain::ThreadDataImport_Run(CooperativeThread* /*thread*/) { return false; }
bool WMain::ThreadDataExport_Run(CooperativeThread* /*thread*/) { return false; }
void WMain::TimerThreadDataExchange_Action(QTimer* /*timer*/) {}
bool WMain::ThreadSendMailing_Run(CooperativeThread* /*thread*/) { return false; }
bool WMain::ThreadHomeScreenStatistics_Run(CooperativeThread* /*thread*/) { return false; }
void WMain::TimerThreadHomeScreenStatistics_Action(QTimer* /*timer*/) {}
void WMain::TimerThreadSelfService_Action(QTimer* /*timer*/) {}
bool WMain::ThreadSelfService_Run(CooperativeThread* /*thread*/) { return false; }
void WMain::TimerThreadSendMailing_Action(QTimer* /*timer*/) {}
void WMain::TimerThreadHomeScreenStatus_Action(QTimer* /*timer*/) {}
void WMain::SocketSendMailing_ConnectionEstablished(SmtpSocket* /*socket*/, const QString& /*greeting*/) {}
void WMain::SocketSendMailing_Error(SmtpSocket* /*socket*/) {}
void WMain::SocketSendMailing_MailSent(SmtpSocket* /*socket*/) {}
void WMain::SocketSendMailing_MessageSent(SmtpSocket* /*socket*/, const MailEnvelope& /*message*/) {}
void WMain::SocketSendMailing_ServerError(SmtpSocket* /*socket*/, int /*code*/, const QString& /*text*/,
                                          const MailEnvelope& /*message*/) {}
bool WMain::SocketSendMailing_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/, qint64 /*bytesLeft*/) {
    return false;
}
void WMain::SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* /*socket*/) {}
void WMain::SocketReceiveMailsSelfService_MessageCount(Pop3Socket* /*socket*/, int /*count*/) {}
void WMain::SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* /*socket*/, int /*number*/,
                                                            const QByteArray& /*message*/) {}
void WMain::SocketReceiveMailsSelfService_ServerError(Pop3Socket* /*socket*/, int /*code*/, const QString& /*text*/) {}
void WMain::SocketReceiveMailsSelfService_Disconnected(Pop3Socket* /*socket*/) {}
void WMain::SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* /*socket*/, const QString& /*greeting*/) {}
void WMain::SocketSendMailsSelfService_Error(SmtpSocket* /*socket*/) {}
void WMain::SocketSendMailsSelfService_MailSent(SmtpSocket* /*socket*/) {}
bool WMain::SocketSendMailsSelfService_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/,
                                                    qint64 /*bytesLeft*/) {
    return false;
}
void WMain::SocketSendMailsSelfService_ServerError(SmtpSocket* /*socket*/, int /*code*/, const QString& /*text*/,
                                                   const MailEnvelope& /*message*/) {}
void WMain::SocketSendMailsSelfService_MessageSent(SmtpSocket* /*socket*/, const MailEnvelope& /*message*/) {}
void WMain::TimerThreadSelfServiceScheduler_Action(QTimer* /*timer*/) {}
bool WMain::ThreadQueueSpecialMails_Run(CooperativeThread* /*thread*/) { return false; }
void WMain::TimerThreadQueueSpecialMails_Action(QTimer* /*timer*/) {}
