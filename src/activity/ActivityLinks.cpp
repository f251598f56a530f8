/*
 * Passes a cancel request on to the owner's links, marking the run before a mailing's socket is
 * stopped.
 */
#include "activity/ActivityLinks.h"

bool RequestTaskCancellation(const ActivityLinks& links, const QString& taskType) {
    const bool known = taskType == ActivityTaskType::SendMailing || taskType == ActivityTaskType::SelfService ||
                       taskType == ActivityTaskType::DataExchange || taskType == ActivityTaskType::QueueSpecialMails;
    if (!known) return false;
    // Calling an empty std::function throws, hence the test; true means a known type, even when no
    // run was there.
    if (links.CancelRun) links.CancelRun(taskType);
    if (taskType == ActivityTaskType::SendMailing && links.StopMailingSocket) links.StopMailingSocket();
    return true;
}
