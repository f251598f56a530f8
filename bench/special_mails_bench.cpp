// The special-mail queue as the program steps it (its cooperative thread), over real
// encrypted files in a temporary home, while every sync of a data file that a worker makes
// is held 1.5 s (a slow disk): profile mails for three recipients, each recipient's mails
// one unit of the profile and archive files. Prints the longest step of the calling thread
// (the window's, in the program) and the whole time, and fails when a step holds the
// calling thread 250 ms or more or the request does not end with every mail queued.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "mail/MailDatabases.h"
#include "platform/CooperativeThread.h"
#include "selfservice/SelfServiceRunFixture.h"
#include "selfservice/SpecialMailQueue.h"
#include "support/SyncWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kHeldMs = 1500;
constexpr int kRecipients = 3;
constexpr double kStopLimitMs = 250;

QString Load() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).section(u' ', 0, 2) : QString();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WholeTimeOut::Start(600);
    SyncWatch::Install();  // before the connections open
    MailDatabases databases;
    if (!databases.Open() || !SelfServiceRunFixture::OpenRunFiles()) return Limits::SetUpFailed("the files do not open");
    if (!SelfServiceFixture::Populate() ||
        !App().DBMailingLanguages.Exec(QStringLiteral("UPDATE Languages SET ProfileDataSubject = Label || ' profile', "
                                                      "ProfileDataMessageBody = '<.BasicProfileText>'")))
        return Limits::SetUpFailed("the profiles and texts cannot be written");

    SyncWatch::SetOffThreadDataSyncHook([] { QThread::msleep(kHeldMs); });
    SpecialMailQueue queue;
    QStringList recipients;
    for (int i = 0; i < kRecipients; ++i) recipients << QStringLiteral("anna@example.org");
    const SharedSpecialMailJob request = queue.Enqueue({SpecialMailTask::ProfileMail, recipients, {}, false});
    if (!queue.StartNext()) return Limits::SetUpFailed("the request does not start");

    CooperativeThread thread(QStringLiteral("ThreadQueueSpecialMails"));
    double longestMs = 0;
    int steps = 0;
    thread.SetStep([&] {
        QElapsedTimer step;
        step.start();
        const bool more = queue.Step();
        longestMs = std::max(longestMs, double(step.nsecsElapsed()) / 1e6);
        ++steps;
        return more;
    });
    QEventLoop loop;
    QObject::connect(&thread, &CooperativeThread::Finished, &loop, &QEventLoop::quit);
    QElapsedTimer whole;
    whole.start();
    thread.Run();
    if (thread.IsRunning()) loop.exec();
    const double wholeMs = double(whole.nsecsElapsed()) / 1e6;
    SyncWatch::SetOffThreadDataSyncHook({});

    std::printf("special-mail queue, %d recipients, each data sync of a worker held %d ms: %d steps, whole %.0f ms, "
                "load %s\n",
                kRecipients, kHeldMs, steps, wholeMs, qPrintable(Load()));
    Limits::Under(QStringLiteral("special-mail queue, longest step of the calling thread (data syncs held)"), longestMs,
                  kStopLimitMs, "ms", 0);
    Limits::Holds(QStringLiteral("special-mail queue, the request's end"),
                  request->progress.status == EngineStatus::MailsQueued && request->progress.queuedMails == kRecipients,
                  QStringLiteral("%1 mails queued, status %2")
                      .arg(request->progress.queuedMails)
                      .arg(StatusNumber(request->progress.status)),
                  QStringLiteral("%1 mails queued").arg(kRecipients));
    return Limits::Exit();
}
