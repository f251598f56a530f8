#pragma once
// A whole self-service run for the tests: the engine with its own POP3 and SMTP sockets
// and cooperative thread, bound as the main window binds them, against the Dovecot and
// aiosmtpd test servers; the run is ended by its own end (SelfServiceRun::EndStep), as
// the watch timer ends it.
#include "SelfServiceFixture.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "platform/Paths.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "selfservice/HandledMails.h"
#include "selfservice/SelfServiceRun.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "support/MailSettings.h"
#include "support/ProfileRowsByHand.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace SelfServiceRunFixture {
// Runs the event loop until the condition holds or the time is up.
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

struct Run {
    Pop3Socket pop3;
    SmtpSocket smtp;
    SelfServiceRun engine;
    CooperativeThread thread;

    explicit Run(int timeoutMs = 20000) {
        pop3.SetTimeouts(timeoutMs, timeoutMs);
        smtp.SetTimeouts(timeoutMs, timeoutMs);
        engine.SetSockets(&pop3, &smtp);
        thread.SetStep([this] { return engine.Step(); });
        SelfServiceRun* e = &engine;
        Pop3Socket* p = &pop3;
        SmtpSocket* s = &smtp;
        QObject::connect(p, &Pop3Socket::LoginSuccessful, e, [e, p] { e->SocketReceiveMailsSelfService_LoginSuccessful(p); });
        QObject::connect(p, &Pop3Socket::MessageCount, e, [e, p](int n) { e->SocketReceiveMailsSelfService_MessageCount(p, n); });
        QObject::connect(p, &Pop3Socket::TopLinesRetrieved, e, [e, p](int n, const QByteArray& m) {
            e->SocketReceiveMailsSelfService_TopLinesRetrieved(p, n, m);
        });
        QObject::connect(p, &Pop3Socket::ServerError, e, [e, p](int c, const QString& t) {
            e->SocketReceiveMailsSelfService_ServerError(p, c, t);
        });
        QObject::connect(p, &Pop3Socket::Disconnected, e, [e, p] { e->SocketReceiveMailsSelfService_Disconnected(p); });
        QObject::connect(s, &SmtpSocket::ConnectionEstablished, e,
                         [e, s](const QString& g) { e->SocketSendMailsSelfService_ConnectionEstablished(s, g); });
        QObject::connect(s, &SmtpSocket::Error, e, [e, s](int) { e->SocketSendMailsSelfService_Error(s); });
        QObject::connect(s, &SmtpSocket::MailSent, e, [e, s] { e->SocketSendMailsSelfService_MailSent(s); });
        QObject::connect(s, &SmtpSocket::MessageSent, e,
                         [e, s](const MailEnvelope& m) { e->SocketSendMailsSelfService_MessageSent(s, m); });
        QObject::connect(s, &SmtpSocket::ServerError, e, [e, s](int c, const QString& t, const MailEnvelope& m) {
            e->SocketSendMailsSelfService_ServerError(s, c, t, m);
        });
        QObject::connect(s, &SmtpSocket::SendProgress, e,
                         [e, s](qint64 a, qint64 b) { e->SocketSendMailsSelfService_SendProgress(s, a, b); });
    }

    EngineStatus Status() const { return engine.Status(); }
    SelfServiceProgress& P() { return *engine.Progress; }

    // Starts a manual run, waits for its end state and has the run end itself, called on
    // each pass of the wait as the watch timer calls it on each tick; returns the end
    // state (Waiting when its end was not done in time). whileRunning is called on every
    // pass of the wait for the end state (a test stops the run there).
    EngineStatus Go(const std::function<void(Run&)>& whileRunning = {}, int timeoutMs = 120000) {
        engine.Begin(SelfServiceRequest{});
        thread.Run();
        const bool ended = WaitUntil(
            [&] {
                if (whileRunning) whileRunning(*this);
                return SelfServiceRun::IsEndState(engine.Status());
            },
            timeoutMs);
        if (!ended) return Status();
        if (!WaitUntil([&] { return !engine.EndStep(&thread); }, timeoutMs)) return EngineStatus::Waiting;
        finished = engine.FinishSucceeded();
        // The logout of a finished run, so that the server has recorded everything.
        WaitUntil([&] { return !smtp.IsConnected() && !pop3.IsConnected(); }, 30000);
        return Status();
    }
    bool finished = false;
};
// What a run needs beside the mail databases: the scheduler file, the table of handled
// mails and a log to read.
inline bool OpenRunFiles() {
    const QString scheduler = Paths::Databases() + QStringLiteral("/Scheduler.db");
    return CreateDatabase(QStringLiteral("Scheduler.db"), scheduler, BuiltinKey()) &&
           App().DBScheduler.Open(scheduler, BuiltinKey()) && HandledMails::EnsureTable(App().DBMailArchive) &&
           MyLog::Rotate();
}

// The world of a whole run: no profiles, lists, languages or command mails but the
// analysis tests' standard ones, the reply texts the run tests read, and the settings
// pointed at the POP3 and SMTP test servers (no encryption, no log-in to SMTP).
inline bool PrepareRun(int pop3Port, int smtpPort) {
    if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles"))) return false;
    if (!App().DBMailingLists.Exec(QStringLiteral("DELETE FROM Lists"))) return false;
    if (!App().DBMailingLanguages.Exec(QStringLiteral("DELETE FROM Languages"))) return false;
    if (!App().DBMailArchive.Exec(QStringLiteral("DELETE FROM CommandMails; DELETE FROM HandledMails"))) return false;
    MailDatabases::ResetSettings();
    if (!SelfServiceFixture::Populate()) return false;
    if (!App().DBMailingLanguages.Exec(QStringLiteral(
            "UPDATE Languages SET SystemSubject = 'System reply', SystemMessageBody = 'Errors: <.CommandErrors>', "
            "OptInSubject = 'Please confirm', OptInMessageBody = 'Confirm: <.OptInConfirmLink>', "
            "ProfileDataSubject = 'Your profile', ProfileDataMessageBody = '<.BasicProfileText>', "
            "GoodbyeSubject = 'Bye', GoodbyeMessageBody = 'Bye', "
            "OptOutSubject = 'Leave?', OptOutMessageBody = 'Confirm: <.OptOutConfirmLink>'")))
        return false;
    Dictionary& c = App().ConfigDetails;
    c["POPServerAddress"] = "127.0.0.1";
    c["POPPort"] = QString::number(pop3Port);
    c["POPConnectionMethod"] = 0;
    c["POPAuthenticationType"] = 0;
    UseLoopbackSmtp(smtpPort);
    c["StrictSecurityRules"] = true;
    c["ForwardAllMails"] = false;
    c["ScheduledMailingsStatus"] = false;
    c["RemoteListActionAuthenticationPeriod"] = 1;
    return true;
}

}  // namespace SelfServiceRunFixture
