#include "mainwindow/BackgroundObjects.h"

#include "mainwindow/WMain.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "dataexchange/DataExchange.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "statistics/HomeScreenStatistics.h"

#include <functional>

namespace {
template <class T>
T* Made(WMain* window, const char* name) {
    auto* made = new T(window);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

CooperativeThread* MakeThread(WMain* window, const char* name, std::function<bool()> step) {
    auto* thread = Made<CooperativeThread>(window, name);
    thread->SetStep(std::move(step));
    return thread;
}

// A watch timer: stopped, period and mode set, its tick calling the watch's handler.
template <class O>
QTimer* MakeTimer(WMain* window, const char* name, int periodMs, BackgroundTimer::Mode mode, O* owner,
                  void (O::*action)(QTimer*)) {
    auto* timer = Made<QTimer>(window, name);
    timer->stop();
    BackgroundTimer::Prepare(timer, periodMs);
    BackgroundTimer::SetMode(timer, mode);
    if (owner) QObject::connect(timer, &QTimer::timeout, owner, [owner, timer, action] { (owner->*action)(timer); });
    return timer;
}

template <class O>
struct SmtpHandlers {
    void (O::*connected)(SmtpSocket*, const QString&);
    void (O::*error)(SmtpSocket*);
    void (O::*mailSent)(SmtpSocket*);
    void (O::*messageSent)(SmtpSocket*, const MailEnvelope&);
    void (O::*serverError)(SmtpSocket*, int, const QString&, const MailEnvelope&);
    bool (O::*progress)(SmtpSocket*, qint64, qint64);
};

template <class O>
void BindSmtp(O* o, SmtpSocket* s, const SmtpHandlers<O>& h) {
    QObject::connect(s, &SmtpSocket::ConnectionEstablished, o, [o, s, h](const QString& g) { (o->*h.connected)(s, g); });
    QObject::connect(s, &SmtpSocket::Error, o, [o, s, h](int) { (o->*h.error)(s); });
    QObject::connect(s, &SmtpSocket::MailSent, o, [o, s, h] { (o->*h.mailSent)(s); });
    QObject::connect(s, &SmtpSocket::MessageSent, o,
                     [o, s, h](const MailEnvelope& m) { (o->*h.messageSent)(s, m); });
    QObject::connect(s, &SmtpSocket::ServerError, o, [o, s, h](int code, const QString& text, const MailEnvelope& m) {
        (o->*h.serverError)(s, code, text, m);
    });
    QObject::connect(s, &SmtpSocket::SendProgress, o,
                     [o, s, h](qint64 sent, qint64 left) { (void)(o->*h.progress)(s, sent, left); });
}

void BindPop3(SelfServiceRun* r, Pop3Socket* s) {
    QObject::connect(s, &Pop3Socket::LoginSuccessful, r,
                     [r, s] { r->SocketReceiveMailsSelfService_LoginSuccessful(s); });
    QObject::connect(s, &Pop3Socket::MessageCount, r,
                     [r, s](int count) { r->SocketReceiveMailsSelfService_MessageCount(s, count); });
    QObject::connect(s, &Pop3Socket::TopLinesRetrieved, r, [r, s](int number, const QByteArray& message) {
        r->SocketReceiveMailsSelfService_TopLinesRetrieved(s, number, message);
    });
    QObject::connect(s, &Pop3Socket::ServerError, r, [r, s](int code, const QString& text) {
        r->SocketReceiveMailsSelfService_ServerError(s, code, text);
    });
    QObject::connect(s, &Pop3Socket::Disconnected, r, [r, s] { r->SocketReceiveMailsSelfService_Disconnected(s); });
}

// Until its first use, a socket holds these values; the activity that uses it sets
// encryption, protocol variant and connection mode from the settings before each
// connection.
SmtpSocket* MakeSmtp(WMain* window, const char* name) {
    auto* socket = Made<SmtpSocket>(window, name);
    socket->SetConnectionMode(MailTransport::StartTls);
    socket->SetSecure(false);
    socket->SetSslConnectionType(MailTransport::Ssl3);
    return socket;
}

Pop3Socket* MakePop3(WMain* window, const char* name) {
    auto* socket = Made<Pop3Socket>(window, name);
    socket->SetSecure(false);
    socket->SetSslConnectionType(MailTransport::Ssl3);
    return socket;
}

// A watch timer counts as on while it is enabled in a firing mode.
bool TimerOn(const QTimer* timer) {
    return timer && BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off;
}

bool ThreadRuns(const CooperativeThread* thread) { return thread && thread->IsRunning(); }

template <class Socket>
bool Connected(const Socket* socket) {
    return socket && socket->IsConnected();
}
}  // namespace

namespace BackgroundObjects {
QList<QObject*> InCreationOrder(const Objects& o) {
    return {o.ThreadDataImport,
            o.ThreadDataExport,
            o.TimerThreadDataExchange,
            o.ThreadSendMailing,
            o.ThreadHomeScreenStatistics,
            o.TimerThreadHomeScreenStatistics,
            o.TimerThreadSelfService,
            o.ThreadSelfService,
            o.TimerThreadSendMailing,
            o.TimerThreadHomeScreenStatus,
            o.SocketSendMailing,
            o.SocketReceiveMailsSelfService,
            o.SocketSendMailsSelfService,
            o.TimerThreadSelfServiceScheduler,
            o.TimerSetWMainVisibility,
            o.ThreadQueueSpecialMails,
            o.TimerThreadQueueSpecialMails};
}

Objects Create(WMain* w) {
    using W = BackgroundWatch;
    using BackgroundTimer::Off;
    using BackgroundTimer::Once;
    using BackgroundTimer::Repeating;
    BackgroundWatch* watch = w->Watch();
    SendEngine* send = w->SendMailingEngine();
    SelfServiceRun* selfService = w->SelfServiceEngine();
    Objects o;
    o.ThreadDataImport = MakeThread(w, "ThreadDataImport", [e = w->DataExchangeEngine()] { return e->ImportStep(); });
    o.ThreadDataExport = MakeThread(w, "ThreadDataExport", [e = w->DataExchangeEngine()] { return e->ExportStep(); });
    o.TimerThreadDataExchange =
        MakeTimer(w, "TimerThreadDataExchange", 100, Off, watch, &W::TimerThreadDataExchange_Action);
    o.ThreadSendMailing = MakeThread(w, "ThreadSendMailing", [send] { return send->Step(); });
    o.ThreadHomeScreenStatistics =
        MakeThread(w, "ThreadHomeScreenStatistics", [e = w->StatisticsEngine()] { return e->Step(); });
    o.ThreadHomeScreenStatistics->SetStart([e = w->StatisticsEngine()] { e->Begin(); });
    o.TimerThreadHomeScreenStatistics =
        MakeTimer(w, "TimerThreadHomeScreenStatistics", 100, Off, watch, &W::TimerThreadHomeScreenStatistics_Action);
    o.TimerThreadSelfService = MakeTimer(w, "TimerThreadSelfService", 100, Off, watch, &W::TimerThreadSelfService_Action);
    o.ThreadSelfService = MakeThread(w, "ThreadSelfService", [selfService] { return selfService->Step(); });
    o.TimerThreadSendMailing = MakeTimer(w, "TimerThreadSendMailing", 100, Off, watch, &W::TimerThreadSendMailing_Action);
    o.TimerThreadHomeScreenStatus =
        MakeTimer(w, "TimerThreadHomeScreenStatus", 1000, Repeating, watch, &W::TimerThreadHomeScreenStatus_Action);

    o.SocketSendMailing = MakeSmtp(w, "SocketSendMailing");
    send->SetSocket(o.SocketSendMailing);
    using E = SendEngine;
    BindSmtp<E>(send, o.SocketSendMailing,
                {&E::SocketSendMailing_ConnectionEstablished, &E::SocketSendMailing_Error,
                 &E::SocketSendMailing_MailSent, &E::SocketSendMailing_MessageSent, &E::SocketSendMailing_ServerError,
                 &E::SocketSendMailing_SendProgress});
    o.SocketReceiveMailsSelfService = MakePop3(w, "SocketReceiveMailsSelfService");
    o.SocketSendMailsSelfService = MakeSmtp(w, "SocketSendMailsSelfService");
    selfService->SetSockets(o.SocketReceiveMailsSelfService, o.SocketSendMailsSelfService);
    BindPop3(selfService, o.SocketReceiveMailsSelfService);
    using R = SelfServiceRun;
    BindSmtp<R>(selfService, o.SocketSendMailsSelfService,
                {&R::SocketSendMailsSelfService_ConnectionEstablished, &R::SocketSendMailsSelfService_Error,
                 &R::SocketSendMailsSelfService_MailSent, &R::SocketSendMailsSelfService_MessageSent,
                 &R::SocketSendMailsSelfService_ServerError, &R::SocketSendMailsSelfService_SendProgress});

    o.TimerThreadSelfServiceScheduler = MakeTimer(w, "TimerThreadSelfServiceScheduler", 10000, Repeating, watch,
                                                  &W::TimerThreadSelfServiceScheduler_Action);
    // The window's own tick (TimerSetWMainVisibility_Action) is connected by the window.
    o.TimerSetWMainVisibility = MakeTimer<W>(w, "TimerSetWMainVisibility", 2000, Once, nullptr, nullptr);
    o.ThreadQueueSpecialMails =
        MakeThread(w, "ThreadQueueSpecialMails", [e = w->SpecialMailsEngine()] { return e->Step(); });
    o.TimerThreadQueueSpecialMails =
        MakeTimer(w, "TimerThreadQueueSpecialMails", 100, Off, watch, &W::TimerThreadQueueSpecialMails_Action);
    return o;
}

bool AnyMailSocketConnected(const WMain* window) {
    const Objects& o = window->Background();
    return Connected(o.SocketSendMailing) || Connected(o.SocketSendMailsSelfService) ||
           Connected(o.SocketReceiveMailsSelfService);
}

bool IsRunning(const WMain* window, Activity activity) {
    const Objects& o = window->Background();
    switch (activity) {
    case Activity::DataExchange:
        return ThreadRuns(o.ThreadDataImport) || ThreadRuns(o.ThreadDataExport);
    case Activity::SendMailing:
        // Busy until the watch timer has handled the end, so a preview can never
        // replace a live mailing's dictionary or empty its attachment folder.
        return ThreadRuns(o.ThreadSendMailing) || Connected(o.SocketSendMailing) || TimerOn(o.TimerThreadSendMailing);
    case Activity::SelfService:
        return ThreadRuns(o.ThreadSelfService) || Connected(o.SocketReceiveMailsSelfService) ||
               Connected(o.SocketSendMailsSelfService);
    case Activity::QueueSpecialMails:
        return ThreadRuns(o.ThreadQueueSpecialMails);
    case Activity::HomeScreenStatistics:
        return ThreadRuns(o.ThreadHomeScreenStatistics);
    }
    return false;
}
}  // namespace BackgroundObjects
