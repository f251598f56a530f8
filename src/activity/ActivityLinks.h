#pragma once
// What an activity window reaches of the task that owns it. The window holds no task
// logic and knows no main window: its owner gives it these links when it makes the
// window, and tests give it a stand-in.
#include "settings/AppState.h"

#include <QString>
#include <functional>

// The kinds of background task that show an activity window (`ActivityTaskType`).
namespace ActivityTaskType {
inline const QString SendMailing = QStringLiteral("SendMailing");  // mailings, resumed mailings, previews
inline const QString SelfService = QStringLiteral("SelfService");
inline const QString DataExchange = QStringLiteral("DataExchange");  // import and export
inline const QString QueueSpecialMails = QStringLiteral("QueueSpecialMails");
}  // namespace ActivityTaskType

struct ActivityLinks {
    // The communication dictionary of a task type, looked up at the moment it is needed
    // (a task's starter makes a fresh one for every run); null for a type without one.
    std::function<SharedDictionary(const QString& taskType)> Communication;
    // Stops the mailing socket after a cancelled send: every message not yet begun is
    // dropped, and the connection ends once the message on the wire has finished.
    std::function<void()> StopMailingSocket;
};

// Asks a task to stop, as the activity window's Cancel does: the task's thread, socket
// events and watch timer see "UserCancellationRequest" on their next pass and end the
// task (a send after the message on the wire, so it can be resumed); a send's socket
// drops at once every message not yet begun. False for a task type the window does not know.
bool RequestTaskCancellation(const ActivityLinks& links, const QString& taskType);
