#pragma once
// The main window as the owner of activity windows: what its tasks' windows reach
// (the engines' progress, the mailing socket), and the opening of a task's window. The
// starters and watch timers open windows through Open; the window itself knows nothing
// of the main window.
#include "activity/ActivityLinks.h"

#include <QString>

class WMain;
class WThreadInformation;

namespace ActivityOwner {
// The links of an activity window of this main window: the cancellation of the send, the
// self-service run, the special-mail queue and the data exchange and the self-service
// run's state, each from its engine, and the mailing socket's stop after a cancel.
ActivityLinks Links(const WMain* window);

// Opens a new activity window for a task: made with the window's links as a window
// that belongs to it (WThreadInformation's owner), kept in the
// watch's property of its type (replacing the one held before, which stays on screen,
// but for an import's or export's: the ended window of the one before closes), shown
// with ShowMe(taskType) and titled "Ondrelo | Activity" + taskTitleText. It opens
// clear of the main window's controls and of its other activity windows, and the main
// window's activity windows keep clear of them after each page switch, and once the main
// window has come to rest after a resize or move.
WThreadInformation* Open(WMain* window, const QString& taskType, const QString& taskTitleText);
}  // namespace ActivityOwner
