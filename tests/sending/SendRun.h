#pragma once
// The send engine with its own socket and cooperative thread, bound as the main
// window binds them; a run is ended by the engine's own end, as the watch timer ends it.
#include "platform/CooperativeThread.h"
#include "transport/SmtpSocket.h"
#include "sending/SendEngine.h"

#include <QtTest>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Runs the event loop (without the pauses of QTest::qWaitFor, which would hold every
// socket event back) until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    check.start(2);
    QTimer::singleShot(TestBudget(timeoutMs), &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

// A mailing to the list "News" in the archive with every recipient pending: a new
// mailing's row ("USER", "ACTIVE") or one the daily queueing left ("SCHEDULER", "PAUSED").
inline bool AddPendingMailing(const QString& id, const QStringList& recipients, const QString& origin,
                              const QString& status) {
    return App().DBMailArchive.Exec(
        "INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, Attachments, TargetList, Language, "
        "RecipientsPending, RecipientsSuccess, RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, MailingStatus, "
        "AdditionDate) VALUES (?, 'Hi', 'Text', '', 'None', 'News', 'English', ?, '', '', ?, '0', ?, ?, "
        "'2024-01-01 00:00:00')",
        {id, recipients.join(u'|') + u'|', QString::number(recipients.size()), origin, status});
}

// The engine with its socket and thread; the engine ends its run (SendEngine::EndStep).
struct Run {
    SmtpSocket socket;
    SendEngine engine;
    CooperativeThread thread;
    Run(int port, int stallMs = 0) {
        engine.SetSocket(&socket);
        thread.SetStep([this] { return engine.Step(); });
        SmtpSocket* s = &socket;
        SendEngine* e = &engine;
        QObject::connect(s, &SmtpSocket::ConnectionEstablished, e, [e, s](const QString& g) { e->SocketSendMailing_ConnectionEstablished(s, g); });
        QObject::connect(s, &SmtpSocket::Error, e, [e, s](int) { e->SocketSendMailing_Error(s); });
        QObject::connect(s, &SmtpSocket::MailSent, e, [e, s] { e->SocketSendMailing_MailSent(s); });
        QObject::connect(s, &SmtpSocket::MessageSent, e, [e, s](const MailEnvelope& m) { e->SocketSendMailing_MessageSent(s, m); });
        QObject::connect(s, &SmtpSocket::ServerError, e, [e, s](int c, const QString& t, const MailEnvelope& m) {
            e->SocketSendMailing_ServerError(s, c, t, m);
        });
        QObject::connect(s, &SmtpSocket::SendProgress, e, [e, s](qint64 a, qint64 b) { e->SocketSendMailing_SendProgress(s, a, b); });
        App().ConfigDetails["SMTPServerAddress"] = "127.0.0.1";
        App().ConfigDetails["SMTPPort"] = QString::number(port);
        if (stallMs > 0) socket.SetTimeouts(5000, stallMs);
    }
    EngineStatus Status() const { return engine.Status(); }
    bool Ended() const { return SendEngine::IsEndState(Status()); }
    // Has the engine end a run in its end state, called on each pass of the wait as the
    // watch timer calls it on each tick; false when the end was not done in time.
    bool End() {
        if (!WaitUntil([this] { return engine.EndStep(&thread) == SendEngine::EndState::Ended; }, 60000)) return false;
        const SendJournal::SettleResult result = engine.SettledResult();
        settled = result.ok ? result.mailingStatus : QString();
        return true;
    }
    // Starts, waits for the end state and ends the run; returns the end state (the
    // running state when it did not end in time, Waiting when its end was not done).
    EngineStatus Go(const SendRequest& request, const std::function<void()>& whileRunning = {}) {
        if (engine.Begin(request)) thread.Run();
        if (whileRunning) whileRunning();
        if (!WaitUntil([this] { return Ended(); }, 120000)) return Status();
        const EngineStatus status = Status();
        return End() ? status : EngineStatus::Waiting;
    }
    QString settled;  // the row's new MailingStatus, empty when it was not settled
};

