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
using namespace BackgroundObjects;

template <class T>
T* Find(const WMain* window, const char* name) {
    return qobject_cast<T*>(window->Lookup(QString::fromLatin1(name)));
}

template <class T>
T* FindOrMake(WMain* window, const char* name) {
    if (T* existing = Find<T>(window, name)) return existing;
    auto* made = new T(window);
    window->Register(QString::fromLatin1(name), made);
    return made;
}

void BindRun(CooperativeThread* t, std::function<bool()> step) { t->SetStep(std::move(step)); }

template <class O>
void BindAction(QTimer* t, O* owner, void (O::*action)(QTimer*)) {
    QObject::connect(t, &QTimer::timeout, owner, [owner, t, action] { (owner->*action)(t); });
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

CooperativeThread* MakeThread(WMain* w, const ObjectSpec& info) {
    return FindOrMake<CooperativeThread>(w, info.name);
}

QTimer* MakeTimer(WMain* w, const ObjectSpec& info) {
    auto* timer = FindOrMake<QTimer>(w, info.name);
    timer->stop();
    BackgroundTimer::Prepare(timer, info.periodMs);
    BackgroundTimer::SetMode(timer, info.mode);
    return timer;
}

// Until its first use, a socket holds these values; the activity that uses it sets
// encryption, protocol variant and connection mode from the settings before each
// connection.
SmtpSocket* MakeSmtp(WMain* w, const ObjectSpec& info) {
    auto* socket = FindOrMake<SmtpSocket>(w, info.name);
    socket->SetConnectionMode(MailTransport::StartTls);
    socket->SetSecure(false);
    socket->SetSslConnectionType(MailTransport::Ssl3);
    return socket;
}

Pop3Socket* MakePop3(WMain* w, const ObjectSpec& info) {
    auto* socket = FindOrMake<Pop3Socket>(w, info.name);
    socket->SetSecure(false);
    socket->SetSslConnectionType(MailTransport::Ssl3);
    return socket;
}

void MakeAndBind(WMain* w, const ObjectSpec& info) {
    const QString name = QString::fromLatin1(info.name);
    BackgroundWatch* watch = w->Watch();
    switch (info.kind) {
    case Thread: {
        CooperativeThread* t = MakeThread(w, info);
        if (name == u"ThreadDataImport") BindRun(t, [e = w->DataExchangeEngine()] { return e->ImportStep(); });
        else if (name == u"ThreadDataExport") BindRun(t, [e = w->DataExchangeEngine()] { return e->ExportStep(); });
        else if (name == u"ThreadSendMailing") BindRun(t, [e = w->SendMailingEngine()] { return e->Step(); });
        else if (name == u"ThreadHomeScreenStatistics") {
            BindRun(t, [e = w->StatisticsEngine()] { return e->Step(); });
            t->SetStart([e = w->StatisticsEngine()] { e->Begin(); });
        }
        else if (name == u"ThreadSelfService") BindRun(t, [e = w->SelfServiceEngine()] { return e->Step(); });
        else if (name == u"ThreadQueueSpecialMails") BindRun(t, [e = w->SpecialMailsEngine()] { return e->Step(); });
        break;
    }
    case Timer: {
        QTimer* t = MakeTimer(w, info);
        using W = BackgroundWatch;
        if (name == u"TimerThreadDataExchange") BindAction(t, watch, &W::TimerThreadDataExchange_Action);
        else if (name == u"TimerThreadHomeScreenStatistics") BindAction(t, watch, &W::TimerThreadHomeScreenStatistics_Action);
        else if (name == u"TimerThreadSelfService") BindAction(t, watch, &W::TimerThreadSelfService_Action);
        else if (name == u"TimerThreadSendMailing") BindAction(t, watch, &W::TimerThreadSendMailing_Action);
        else if (name == u"TimerThreadHomeScreenStatus") BindAction(t, watch, &W::TimerThreadHomeScreenStatus_Action);
        else if (name == u"TimerThreadSelfServiceScheduler") BindAction(t, watch, &W::TimerThreadSelfServiceScheduler_Action);
        else if (name == u"TimerThreadQueueSpecialMails") BindAction(t, watch, &W::TimerThreadQueueSpecialMails_Action);
        break;
    }
    case SmtpClient: {
        SmtpSocket* s = MakeSmtp(w, info);
        if (name == u"SocketSendMailing") {
            using E = SendEngine;
            w->SendMailingEngine()->SetSocket(s);
            BindSmtp<E>(w->SendMailingEngine(), s,
                        {&E::SocketSendMailing_ConnectionEstablished, &E::SocketSendMailing_Error,
                         &E::SocketSendMailing_MailSent, &E::SocketSendMailing_MessageSent,
                         &E::SocketSendMailing_ServerError, &E::SocketSendMailing_SendProgress});
        } else {
            using R = SelfServiceRun;
            w->SelfServiceEngine()->SetSockets(nullptr, s);
            BindSmtp<R>(w->SelfServiceEngine(), s,
                        {&R::SocketSendMailsSelfService_ConnectionEstablished, &R::SocketSendMailsSelfService_Error,
                         &R::SocketSendMailsSelfService_MailSent, &R::SocketSendMailsSelfService_MessageSent,
                         &R::SocketSendMailsSelfService_ServerError, &R::SocketSendMailsSelfService_SendProgress});
        }
        break;
    }
    case Pop3Client: {
        Pop3Socket* s = MakePop3(w, info);
        w->SelfServiceEngine()->SetSockets(s, nullptr);
        BindPop3(w->SelfServiceEngine(), s);
        break;
    }
    }
}

// A watch timer counts as on while it is enabled in a firing mode.
bool TimerOn(const WMain* w, const char* name) {
    const auto* timer = Find<QTimer>(w, name);
    return timer && BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off;
}

bool ThreadRuns(const WMain* w, const char* name) {
    const auto* thread = Find<CooperativeThread>(w, name);
    return thread && thread->IsRunning();
}

bool SmtpConnected(const WMain* w, const char* name) {
    const auto* socket = Find<SmtpSocket>(w, name);
    return socket && socket->IsConnected();
}

bool Pop3Connected(const WMain* w, const char* name) {
    const auto* socket = Find<Pop3Socket>(w, name);
    return socket && socket->IsConnected();
}
}  // namespace

namespace BackgroundObjects {
const QList<ObjectSpec>& Table() {
    // clang-format off
    static const QList<ObjectSpec> table = {
        {"ThreadDataImport",                Thread,     0,     0},
        {"ThreadDataExport",                Thread,     0,     0},
        {"TimerThreadDataExchange",         Timer,      100,   0},
        {"ThreadSendMailing",               Thread,     0,     0},
        {"ThreadHomeScreenStatistics",      Thread,     0,     0},
        {"TimerThreadHomeScreenStatistics", Timer,      100,   0},
        {"TimerThreadSelfService",          Timer,      100,   0},
        {"ThreadSelfService",               Thread,     0,     0},
        {"TimerThreadSendMailing",          Timer,      100,   0},
        {"TimerThreadHomeScreenStatus",     Timer,      1000,  2},
        {"SocketSendMailing",               SmtpClient, 0,     0},
        {"SocketReceiveMailsSelfService",   Pop3Client, 0,     0},
        {"SocketSendMailsSelfService",      SmtpClient, 0,     0},
        {"TimerThreadSelfServiceScheduler", Timer,      10000, 2},
        {"TimerSetWMainVisibility",         Timer,      2000,  1},
        {"ThreadQueueSpecialMails",         Thread,     0,     0},
        {"TimerThreadQueueSpecialMails",    Timer,      100,   0},
    };
    // clang-format on
    return table;
}

void Create(WMain* window) {
    for (const ObjectSpec& info : Table()) MakeAndBind(window, info);
}

bool AnyMailSocketConnected(const WMain* window) {
    return SmtpConnected(window, "SocketSendMailing") || SmtpConnected(window, "SocketSendMailsSelfService") ||
           Pop3Connected(window, "SocketReceiveMailsSelfService");
}

bool IsRunning(const WMain* window, Activity activity) {
    switch (activity) {
    case Activity::DataExchange:
        return ThreadRuns(window, "ThreadDataImport") || ThreadRuns(window, "ThreadDataExport");
    case Activity::SendMailing:
        // Busy until the watch timer has handled the end, so a preview can never
        // replace a live mailing's dictionary or empty its attachment folder.
        return ThreadRuns(window, "ThreadSendMailing") || SmtpConnected(window, "SocketSendMailing") ||
               TimerOn(window, "TimerThreadSendMailing");
    case Activity::SelfService:
        return ThreadRuns(window, "ThreadSelfService") || Pop3Connected(window, "SocketReceiveMailsSelfService") ||
               SmtpConnected(window, "SocketSendMailsSelfService");
    case Activity::QueueSpecialMails:
        return ThreadRuns(window, "ThreadQueueSpecialMails");
    case Activity::HomeScreenStatistics:
        return ThreadRuns(window, "ThreadHomeScreenStatistics");
    }
    return false;
}
}  // namespace BackgroundObjects
