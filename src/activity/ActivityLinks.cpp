#include "activity/ActivityLinks.h"

bool RequestTaskCancellation(const ActivityLinks& links, const QString& taskType) {
    const bool known = taskType == ActivityTaskType::SendMailing || taskType == ActivityTaskType::SelfService ||
                       taskType == ActivityTaskType::DataExchange || taskType == ActivityTaskType::QueueSpecialMails;
    if (!known) return false;
    const bool typed = links.CancelRun && links.CancelRun(taskType);  // a typed progress took it
    if (!typed)
        if (const SharedDictionary task = links.Communication ? links.Communication(taskType) : SharedDictionary())
            task->insert(QStringLiteral("UserCancellationRequest"), true);
    if (taskType == ActivityTaskType::SendMailing && links.StopMailingSocket) links.StopMailingSocket();
    return true;
}
