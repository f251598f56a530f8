#include "mainwindow/background/BackgroundObjects.h"

#include "mainwindow/WMain.h"
#include "mainwindow/background/BackgroundTimer.h"

namespace {
using namespace BackgroundObjects;

// Every thread has the same standing: none is favoured over another.
constexpr int kThreadPriority = 5;
constexpr int kThreadStackSize = 0;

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

void BindRun(WMain* w, CooperativeThread* t, bool (WMain::*run)(CooperativeThread*)) {
    t->SetStep([w, t, run] { return (w->*run)(t); });
}

void BindAction(WMain* w, QTimer* t, void (WMain::*action)(QTimer*)) {
    QObject::connect(t, &QTimer::timeout, w, [w, t, action] { (w->*action)(t); });
}

// The three mail sockets reach only their own handlers.
struct SmtpHandlers {
    void (WMain::*connected)(SmtpSocket*, const QString&);
    void (WMain::*error)(SmtpSocket*);
    void (WMain::*mailSent)(SmtpSocket*);
    void (WMain::*messageSent)(SmtpSocket*, const MailEnvelope&);
    void (WMain::*serverError)(SmtpSocket*, int, const QString&, const MailEnvelope&);
    bool (WMain::*progress)(SmtpSocket*, qint64, qint64);
};

void BindSmtp(WMain* w, SmtpSocket* s, const SmtpHandlers& h) {
    QObject::connect(s, &SmtpSocket::ConnectionEstablished, w, [w, s, h](const QString& g) { (w->*h.connected)(s, g); });
    QObject::connect(s, &SmtpSocket::Error, w, [w, s, h](int) { (w->*h.error)(s); });
    QObject::connect(s, &SmtpSocket::MailSent, w, [w, s, h] { (w->*h.mailSent)(s); });
    QObject::connect(s, &SmtpSocket::MessageSent, w,
                     [w, s, h](const MailEnvelope& m) { (w->*h.messageSent)(s, m); });
    QObject::connect(s, &SmtpSocket::ServerError, w, [w, s, h](int code, const QString& text, const MailEnvelope& m) {
        (w->*h.serverError)(s, code, text, m);
    });
    // The handler's answer has no effect on the transfer.
    QObject::connect(s, &SmtpSocket::SendProgress, w,
                     [w, s, h](qint64 sent, qint64 left) { (void)(w->*h.progress)(s, sent, left); });
}

void BindPop3(WMain* w, Pop3Socket* s) {
    QObject::connect(s, &Pop3Socket::LoginSuccessful, w,
                     [w, s] { w->SocketReceiveMailsSelfService_LoginSuccessful(s); });
    QObject::connect(s, &Pop3Socket::MessageCount, w,
                     [w, s](int count) { w->SocketReceiveMailsSelfService_MessageCount(s, count); });
    QObject::connect(s, &Pop3Socket::TopLinesRetrieved, w, [w, s](int number, const QByteArray& message) {
        w->SocketReceiveMailsSelfService_TopLinesRetrieved(s, number, message);
    });
    QObject::connect(s, &Pop3Socket::ServerError, w, [w, s](int code, const QString& text) {
        w->SocketReceiveMailsSelfService_ServerError(s, code, text);
    });
    QObject::connect(s, &Pop3Socket::Disconnected, w, [w, s] { w->SocketReceiveMailsSelfService_Disconnected(s); });
}

CooperativeThread* MakeThread(WMain* w, const ObjectSpec& info) {
    auto* thread = FindOrMake<CooperativeThread>(w, info.name);
    thread->setProperty("Priority", kThreadPriority);
    thread->setProperty("StackSize", kThreadStackSize);
    return thread;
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
    switch (info.kind) {
    case Thread: {
        CooperativeThread* t = MakeThread(w, info);
        if (name == u"ThreadDataImport") BindRun(w, t, &WMain::ThreadDataImport_Run);
        else if (name == u"ThreadDataExport") BindRun(w, t, &WMain::ThreadDataExport_Run);
        else if (name == u"ThreadSendMailing") BindRun(w, t, &WMain::ThreadSendMailing_Run);
        else if (name == u"ThreadHomeScreenStatistics") BindRun(w, t, &WMain::ThreadHomeScreenStatistics_Run);
        else if (name == u"ThreadSelfService") BindRun(w, t, &WMain::ThreadSelfService_Run);
        else if (name == u"ThreadQueueSpecialMails") BindRun(w, t, &WMain::ThreadQueueSpecialMails_Run);
        break;
    }
    case Timer: {
        QTimer* t = MakeTimer(w, info);
        if (name == u"TimerThreadDataExchange") BindAction(w, t, &WMain::TimerThreadDataExchange_Action);
        else if (name == u"TimerThreadHomeScreenStatistics")
            BindAction(w, t, &WMain::TimerThreadHomeScreenStatistics_Action);
        else if (name == u"TimerThreadSelfService") BindAction(w, t, &WMain::TimerThreadSelfService_Action);
        else if (name == u"TimerThreadSendMailing") BindAction(w, t, &WMain::TimerThreadSendMailing_Action);
        else if (name == u"TimerThreadHomeScreenStatus") BindAction(w, t, &WMain::TimerThreadHomeScreenStatus_Action);
        else if (name == u"TimerThreadSelfServiceScheduler")
            BindAction(w, t, &WMain::TimerThreadSelfServiceScheduler_Action);
        else if (name == u"TimerThreadQueueSpecialMails")
            BindAction(w, t, &WMain::TimerThreadQueueSpecialMails_Action);
        // TimerSetWMainVisibility: the frame binds its handler (WMain::FrameSetUp).
        break;
    }
    case SmtpClient: {
        SmtpSocket* s = MakeSmtp(w, info);
        if (name == u"SocketSendMailing")
            BindSmtp(w, s, {&WMain::SocketSendMailing_ConnectionEstablished, &WMain::SocketSendMailing_Error,
                            &WMain::SocketSendMailing_MailSent, &WMain::SocketSendMailing_MessageSent,
                            &WMain::SocketSendMailing_ServerError, &WMain::SocketSendMailing_SendProgress});
        else
            BindSmtp(w, s,
                     {&WMain::SocketSendMailsSelfService_ConnectionEstablished, &WMain::SocketSendMailsSelfService_Error,
                      &WMain::SocketSendMailsSelfService_MailSent, &WMain::SocketSendMailsSelfService_MessageSent,
                      &WMain::SocketSendMailsSelfService_ServerError, &WMain::SocketSendMailsSelfService_SendProgress});
        break;
    }
    case Pop3Client:
        BindPop3(w, MakePop3(w, info));
        break;
    }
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
    case DataExchange:
        return ThreadRuns(window, "ThreadDataImport") || ThreadRuns(window, "ThreadDataExport");
    case SendMailing:
        return ThreadRuns(window, "ThreadSendMailing") || SmtpConnected(window, "SocketSendMailing");
    case SelfService:
        return ThreadRuns(window, "ThreadSelfService") || Pop3Connected(window, "SocketReceiveMailsSelfService") ||
               SmtpConnected(window, "SocketSendMailsSelfService");
    case QueueSpecialMails:
        return ThreadRuns(window, "ThreadQueueSpecialMails");
    case HomeScreenStatistics:
        return ThreadRuns(window, "ThreadHomeScreenStatistics");
    }
    return false;
}
}  // namespace BackgroundObjects
