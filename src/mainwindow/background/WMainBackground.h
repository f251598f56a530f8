#pragma once
// The main window's mail sockets and the handlers of its background objects' events,
// declared into WMain by the macro below (BackgroundObjects.cpp makes and binds them).
//
// A thread's Run handler does one step of its activity and returns true while more
// steps follow (the thread calls it again from the event loop; a step never blocks).
// A timer's Action handler receives the timer; a socket's handlers receive the socket
// first, then the event's own values. The handlers' bodies belong to the subsystems
// that own the activities (WMainBackgroundHandlers.cpp holds them until then).
#include "platform/CooperativeThread.h"
#include "platform/MailTransport.h"
#include "platform/Pop3Socket.h"
#include "platform/SmtpSocket.h"

#include <QTimer>

// clang-format off
#define ONDR_WMAIN_BACKGROUND \
    SmtpSocket* SocketSendMailing() const { return Object<SmtpSocket>("SocketSendMailing"); } \
    Pop3Socket* SocketReceiveMailsSelfService() const { return Object<Pop3Socket>("SocketReceiveMailsSelfService"); } \
    SmtpSocket* SocketSendMailsSelfService() const { return Object<SmtpSocket>("SocketSendMailsSelfService"); } \
    bool ThreadDataImport_Run(CooperativeThread* thread); \
    bool ThreadDataExport_Run(CooperativeThread* thread); \
    void TimerThreadDataExchange_Action(QTimer* timer); \
    bool ThreadSendMailing_Run(CooperativeThread* thread); \
    bool ThreadHomeScreenStatistics_Run(CooperativeThread* thread); \
    void TimerThreadHomeScreenStatistics_Action(QTimer* timer); \
    void TimerThreadSelfService_Action(QTimer* timer); \
    bool ThreadSelfService_Run(CooperativeThread* thread); \
    void TimerThreadSendMailing_Action(QTimer* timer); \
    void TimerThreadHomeScreenStatus_Action(QTimer* timer); \
    void SocketSendMailing_ConnectionEstablished(SmtpSocket* socket, const QString& greeting); \
    void SocketSendMailing_Error(SmtpSocket* socket); \
    void SocketSendMailing_MailSent(SmtpSocket* socket); \
    void SocketSendMailing_MessageSent(SmtpSocket* socket, const MailEnvelope& message); \
    void SocketSendMailing_ServerError(SmtpSocket* socket, int code, const QString& text, const MailEnvelope& message); \
    bool SocketSendMailing_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft); \
    void SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* socket); \
    void SocketReceiveMailsSelfService_MessageCount(Pop3Socket* socket, int count); \
    void SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* socket, int number, const QByteArray& message); \
    void SocketReceiveMailsSelfService_ServerError(Pop3Socket* socket, int code, const QString& text); \
    void SocketReceiveMailsSelfService_Disconnected(Pop3Socket* socket); \
    void SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* socket, const QString& greeting); \
    void SocketSendMailsSelfService_Error(SmtpSocket* socket); \
    void SocketSendMailsSelfService_MailSent(SmtpSocket* socket); \
    bool SocketSendMailsSelfService_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft); \
    void SocketSendMailsSelfService_ServerError(SmtpSocket* socket, int code, const QString& text, const MailEnvelope& message); \
    void SocketSendMailsSelfService_MessageSent(SmtpSocket* socket, const MailEnvelope& message); \
    void TimerThreadSelfServiceScheduler_Action(QTimer* timer); \
    bool ThreadQueueSpecialMails_Run(CooperativeThread* thread); \
    void TimerThreadQueueSpecialMails_Action(QTimer* timer);
// clang-format on
