// The watch timer of a self-service run (TimerThreadSelfService) and the scheduler's
// timer: the run's activity window, its progress at each status, and the end of the run.
#include "mainwindow/BackgroundWatch.h"

#include "activity/ActivityLinks.h"
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/SelfServiceStarter.h"
#include "mainwindow/WMain.h"
#include "platform/EngineStatus.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SelfServiceStatus.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"

#include <QColor>
#include <QTimer>

namespace {
const QString kLineBreak = QStringLiteral("\n");
// The window grows by this much for a run (WThreadInformation::PlaceSelfServiceWindow);
// a compact window goes back to its height at creation.
constexpr int kSelfServiceGrowth = 120;

void ShowProgress(WThreadInformation* info, const SelfServiceProgress& c, EngineStatus status) {
    if (!info || !info->ui().STThreadStatus || !info->ui().STThreadInformation || !info->ui().PBTask || !info->ui().BBCancelThread) return;
    auto bar = [info](qint64 total, qint64 pending) {
        info->ui().PBTask->Maximum = total == 1 ? 0 : int(total);
        info->ui().PBTask->Value = int(total - pending);
        info->ui().PBTask->update();
    };
    switch (status) {
    case EngineStatus::ReadingCommandMails:
    case EngineStatus::SearchingScheduledMailings:
        info->ui().STThreadStatus->setText(status == EngineStatus::ReadingCommandMails ? SayThreads::StatusSelfServiceStep1()
                                                                                    : SayThreads::StatusSelfServiceStep2());
        info->ui().BBCancelThread->setEnabled(true);
        info->ui().PBTask->Maximum = 0;
        info->ui().PBTask->update();
        info->ui().STThreadInformation->setText(GetSelfServiceStatus(c));
        break;
    case EngineStatus::SendingReplies:
        info->ui().BBCancelThread->setEnabled(true);
        info->ui().STThreadStatus->setText(SayThreads::StatusSendingCommandMailReplies());
        info->ui().STThreadInformation->setText(GetSelfServiceStatus(c));
        bar(c.repliesTotal, c.repliesPending);
        break;
    case EngineStatus::PreparingScheduledMailings:
        info->ui().STThreadStatus->setText(SayThreads::StatusSendingScheduledMailings());
        info->ui().STThreadInformation->setText(GetSelfServiceStatus(c));
        break;
    case EngineStatus::SendingScheduledMailing:
        bar(c.mailing.recipientsTotal, c.mailing.recipientsPending);
        info->ui().STThreadInformation->setText(GetSelfServiceStatus(c));
        break;
    default:
        break;
    }
}

void ShowEnd(WThreadInformation* info, const SelfServiceProgress& c, EngineStatus status) {
    if (!info || !info->ui().STThreadStatus || !info->ui().STThreadInformation || !info->ui().PBTask || !info->ui().BBCancelThread) return;
    const bool success = status == EngineStatus::Finished;
    info->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
    info->ui().STThreadStatus->setText(success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
    const QString reason = BackgroundWatch::EndReason(status, SayThreads::InfoSelfServiceTaskCompleted(), c.failureCause);
    const QString shown = success ? GetSelfServiceStatus(c) : info->ui().STThreadInformation->text();
    const QString text = shown + (success ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + reason;
    info->ui().STThreadInformation->setText(text);
    if (!success) info->FitInformation();
    info->ui().PBTask->Maximum = 100;
    info->ui().PBTask->Value = success ? 100 : 0;
    info->ui().PBTask->update();
    info->ui().BBCancelThread->setEnabled(true);
    info->ui().BBCancelThread->setText(Say1::Close());
    // A short final text of a run started by hand: the window shrinks, its bottom edge stays.
    if (success && !c.request.automatic && text.split(kLineBreak).size() <= 6)
        info->SetHeightKeepingBottom(info->height() - kSelfServiceGrowth);
}
}  // namespace

void BackgroundWatch::TimerThreadSelfService_Action(QTimer* timer) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main) return;
    SelfServiceRun* run = main->SelfServiceEngine();
    if (!run || !run->Progress) return;
    // The progress stays alive through the end handling, whatever the run does meanwhile.
    const std::shared_ptr<SelfServiceProgress> progress = run->Progress;
    SelfServiceProgress& c = *progress;
    if (!c.activityWindowOpened) {
        WThreadInformation* info =
            ActivityOwner::Open(main, ActivityTaskType::SelfService, WThreadInformation::SayTitleSelfService());
        info->PlaceSelfServiceWindow();
        c.activityWindowOpened = true;
    }
    const EngineStatus status = c.status;
    if (status == EngineStatus::Waiting) return;
    WThreadInformation* info = WThreadSelfServiceInfo;
    if (!SelfServiceRun::IsEndState(status)) {
        ShowProgress(info, c, status);
        return;
    }

    // The run ends itself, a part per tick: the sockets at once, the end work (the
    // scheduled mailing's row, the clean-up of the profiles) through the run's thread, a
    // piece per step. The watch stays on (the run counts as busy) until it is done, and
    // what follows sees its result.
    if (!m_selfServiceFinishing) {
        m_selfServiceFinishing = true;
        ShowEnd(info, c, status);
    }
    if (run->EndStep(main->ThreadSelfService())) return;
    m_selfServiceFinishing = false;
    EndFinishedSelfService(main, timer, status);
}

void BackgroundWatch::EndFinishedSelfService(WMain* main, QTimer* timer, EngineStatus status) {
    BackgroundTimer::SetEnabled(timer, false);
    main->RefreshTabs({.userProfiles = true, .archive = true, .readAside = true});
    if (main->ui().Tab1BBRemoteListManagement) main->ui().Tab1BBRemoteListManagement->setEnabled(true);
    if (status == EngineStatus::Finished && main->ui().PPContents && main->ui().PPContents->currentIndex() == 0) {
        main->StartHomeScreenStatistics();
    }
    // Whatever failed before, automatic runs go on.
    if (QTimer* scheduler = main->TimerThreadSelfServiceScheduler()) BackgroundTimer::SetEnabled(scheduler, true);
}

void BackgroundWatch::TimerThreadSelfServiceScheduler_Action(QTimer* /*timer*/) {
    SelfServiceStarter::SchedulerTick(qobject_cast<WMain*>(parent()));
}
