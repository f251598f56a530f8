#pragma once
// The one starter of every send (a new mailing, a resumed archive mailing, a preview).
#include "sending/SendEngine.h"

class QWidget;
class WMain;

namespace SendStarter {
enum class Outcome { Started, Busy };
// The busy test over all tasks first (BusyScope::AllTasks; Busy: nothing happened; the
// caller shows its refusal), then:
// a new activity window ("SendMailing", titled for a send or a preview), a fresh
// dictionary and attachment list (SendEngine::Begin), the watch timer set repeating
// and on, and last the send thread run. A start that the engine refuses (a missing
// archive row, attachments that cannot be staged) still runs through the watch timer,
// which shows it as a database error. Asked for in another window of the program
// (askedFrom: a preview from an editor), the activity window comes up in front of that
// one (WThreadInformation::KeepAbove).
Outcome Start(WMain* window, const SendRequest& request, QWidget* askedFrom = nullptr);

// Whether the Mailings page still holds what the run sent: subject, bodies, list,
// language and the staged attachment files (names and sizes).
bool FormHoldsSentMailing(const WMain* window, const SendRequest& sent);
}  // namespace SendStarter
