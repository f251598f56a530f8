// The starter and the watch timer of special-mail requests (TimerThreadQueueSpecialMails):
// progress and cancellation while a request is queued, its outcome at the end, and the
// next waiting request after it.
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/SpecialMailsStarter.h"

#include "activity/ActivityLinks.h"
#include "activity/WThreadInformation.h"
#include "mainwindow/ActivityOwner.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/WMain.h"
#include "platform/EngineStatus.h"
#include "selfservice/SpecialMailQueue.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <QColor>
#include <QTimer>

namespace SpecialMailsStarter {
bool StartNext(WMain* window) {
    SpecialMailQueue* queue = window->SpecialMailsEngine();
    if (!queue->StartNext()) return false;
    if (queue->Current->request.visibleFeedback)
        ActivityOwner::Open(window, ActivityTaskType::QueueSpecialMails, WThreadInformation::SayTitleQueueSpecialMails());
    QTimer* timer = window->TimerThreadQueueSpecialMails();
    BackgroundTimer::SetMode(timer, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(timer, true);
    window->ThreadQueueSpecialMails()->Run();
    return true;
}

void Request(WMain* window, const SpecialMailRequest& request) {
    SpecialMailQueue* queue = window->SpecialMailsEngine();
    queue->Enqueue(request);
    const bool running = window->ThreadQueueSpecialMails()->IsRunning() ||
                         (BackgroundTimer::IsEnabled(window->TimerThreadQueueSpecialMails()) &&
                          BackgroundTimer::ModeOf(window->TimerThreadQueueSpecialMails()) != BackgroundTimer::Off);
    if (!running) StartNext(window);
}
}  // namespace SpecialMailsStarter

// The whole text of a queue that ended at a database error: what happened, then that
// nothing was queued and where the details are.
QString BackgroundWatch::SpecialMailsDatabaseErrorText() {
    return SayThreads::InfoSpecialMailsDBError() + ValueForms::LineEnd() + ValueForms::LineEnd() +
           SayThreads::InfoSpecialMailsNothingQueued();
}

void BackgroundWatch::TimerThreadQueueSpecialMails_Action(QTimer* timer) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main || !main->SpecialMailsEngine()->Current) return;
    // The request stays alive through its end handling, whatever the queue does meanwhile.
    const SharedSpecialMailJob job = main->SpecialMailsEngine()->Current;
    const SpecialMailProgress& c = job->progress;
    const EngineStatus status = c.status;
    const bool visible = job->request.visibleFeedback;
    WThreadInformation* info = visible ? WThreadQueueSpecialMailsInfo.data() : nullptr;
    const bool controls = info && info->ui().STThreadStatus && info->ui().STThreadInformation && info->ui().PBTask && info->ui().BBCancelThread;
    if (status == EngineStatus::QueueingMails) {
        if (controls) {
            info->ui().STThreadStatus->setText(SayThreads::StatusQueueingMails());
            info->ui().PBTask->Maximum = c.totalRecipients;
            info->ui().PBTask->Value = c.queuedMails;
            info->ui().PBTask->update();
            info->ui().BBCancelThread->setEnabled(true);
            info->ui().BBCancelThread->setText(Say1::Cancel());
        }
        return;  // a cancellation is carried out by the queue at its next recipient
    }
    if (!SpecialMailQueue::IsEndState(status)) return;
    BackgroundTimer::SetEnabled(timer, false);
    if (CooperativeThread* thread = main->ThreadQueueSpecialMails(); thread && thread->IsRunning()) thread->Kill();
    if (controls) {
        const bool success = status == EngineStatus::MailsQueued;
        info->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        info->ui().STThreadStatus->setText(success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
        info->ui().STThreadInformation->setText(
            success                             ? SpecialMailQueue::Summary(c)
            : status == EngineStatus::Cancelled ? QStringLiteral("✘ ") + SayThreads::UserRequestedCancellation()
                                                : QStringLiteral("✘ ") + SpecialMailsDatabaseErrorText());
        info->ui().PBTask->Maximum = 100;
        info->ui().PBTask->Value = success ? 100 : 0;
        info->ui().PBTask->update();
        info->ui().BBCancelThread->setEnabled(true);
        info->ui().BBCancelThread->setText(Say1::Close());
    }
    if (status == EngineStatus::MailsQueued && main->ui().PPContents && main->ui().PPContents->currentIndex() == 0) {
        main->StartHomeScreenStatistics();
    }
    // The next request waits for nothing else.
    SpecialMailsStarter::StartNext(main);
}
