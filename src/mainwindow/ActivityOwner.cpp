#include "mainwindow/ActivityOwner.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "mainwindow/WMain.h"
#include "mainwindow/BackgroundWatch.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"

#include <QPointer>

namespace {
// Marks a task's current run as cancelled; false when no run is there.
template <typename Progress>
bool MarkCancelled(Progress* run) {
    if (run) run->cancellationRequested = true;
    return run != nullptr;
}
}  // namespace

namespace ActivityOwner {
ActivityLinks Links(const WMain* window) {
    // The links may be asked while the main window is being destroyed with its windows.
    QPointer<const WMain> main(window);
    ActivityLinks links;
    links.CancelRun = [main](const QString& taskType) {
        if (!main) return false;
        if (taskType == ActivityTaskType::SendMailing) return MarkCancelled(main->SendMailingEngine()->Progress.get());
        if (taskType == ActivityTaskType::SelfService) return MarkCancelled(main->SelfServiceEngine()->Progress.get());
        if (taskType == ActivityTaskType::DataExchange) return MarkCancelled(main->DataExchangeEngine()->Progress.get());
        if (taskType == ActivityTaskType::QueueSpecialMails) {
            SpecialMailJob* job = main->SpecialMailsEngine()->Current.get();
            return MarkCancelled(job ? &job->progress : nullptr);
        }
        return false;
    };
    links.SelfServiceState = [main]() -> std::optional<SelfServiceRunState> {
        const SelfServiceProgress* run = main ? main->SelfServiceEngine()->Progress.get() : nullptr;
        if (!run) return std::nullopt;
        return SelfServiceRunState{run->request.automatic, run->status == EngineStatus::Finished};
    };
    links.StopMailingSocket = [main] {
        if (main && main->SocketSendMailing()) main->SocketSendMailing()->FinishCurrentAndDisconnect();
    };
    return links;
}

WThreadInformation* Open(WMain* window, const QString& taskType, const QString& taskTitleText) {
    auto* activity = new WThreadInformation(Links(window), window);
    BackgroundWatch* watch = window->Watch();
    if (taskType == ActivityTaskType::SendMailing) watch->WThreadSendMailingInfo = activity;
    else if (taskType == ActivityTaskType::SelfService) watch->WThreadSelfServiceInfo = activity;
    else if (taskType == ActivityTaskType::DataExchange) watch->WThreadDataExchangeInfo = activity;
    else if (taskType == ActivityTaskType::QueueSpecialMails) watch->WThreadQueueSpecialMailsInfo = activity;
    activity->ShowMe(taskType);
    activity->SetTaskTitle(taskTitleText);
    return activity;
}
}  // namespace ActivityOwner
