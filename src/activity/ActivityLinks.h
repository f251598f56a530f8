#pragma once
// What an activity window reaches of the task that owns it. The window holds no task
// logic and knows no main window: its owner gives it these links when it makes the
// window, and tests give it a stand-in.
#include "widgets/ClearPlace.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The kinds of background task that show an activity window (`ActivityTaskType`).
namespace ActivityTaskType {
inline const QString SendMailing = QStringLiteral("SendMailing");  // mailings, resumed mailings, previews
inline const QString SelfService = QStringLiteral("SelfService");
inline const QString DataExchange = QStringLiteral("DataExchange");  // import and export
inline const QString QueueSpecialMails = QStringLiteral("QueueSpecialMails");
}  // namespace ActivityTaskType

// What the window reads of a self-service run: how it was started and whether it ended well.
struct SelfServiceRunState {
    bool automatic = false;  // started by the scheduler
    bool finished = false;   // ended as Finished
};

struct ActivityLinks {
    // Marks the current run of a task type as cancelled in its progress (the send, the
    // self-service run, the special-mail queue, the data exchange), looked up at the moment
    // it is needed (a starter puts a fresh progress in place for every run); false when no
    // run is there.
    std::function<bool(const QString& taskType)> CancelRun;
    // The self-service run's state, looked up at the moment it is needed; none before
    // the first run.
    std::function<std::optional<SelfServiceRunState>()> SelfServiceState;
    // Stops the mailing socket after a cancelled send: every message not yet begun is
    // dropped, and the connection ends once the message on the wire has finished.
    std::function<void()> StopMailingSocket;
    // What the window should leave uncovered: the owner's controls on screen at the
    // moment (the shown page's, in screen coordinates); none without it.
    std::function<QList<ClearPlace::Control>()> ControlsOnScreen;
};

// Asks a task to stop, as the activity window's Cancel does: the task's thread, socket
// events and watch timer see the request in its progress on their next pass and end the
// task (a send after the message on the wire, so it can be resumed); a send's socket
// drops at once every message not yet begun. False for a task type the window does not
// know.
bool RequestTaskCancellation(const ActivityLinks& links, const QString& taskType);
