#pragma once
// The one starter of every send (a new mailing, a resumed archive mailing, a preview)
// and the busy test that every starter and every page's busy refusal uses.
#include "sending/SendEngine.h"

class WMain;

namespace SendStarter {
// A task is busy from its start until its watch timer has handled its end: its
// thread runs, its watch timer is on, or its socket is connected. True when a send,
// a self-service run, an import, an export or a list task of the
// mailing lists page is busy, or any mail socket is connected.
bool AnyTaskBusy(const WMain* window);

enum class Outcome { Started, Busy };
// The busy test first (Busy: nothing happened; the caller shows its refusal), then:
// a new activity window ("SendMailing", titled for a send or a preview), a fresh
// dictionary and attachment list (SendEngine::Begin), the watch timer set repeating
// and on, and last the send thread run. A start that the engine refuses (a missing
// archive row, attachments that cannot be staged) still runs through the watch timer,
// which shows it as a database error.
Outcome Start(WMain* window, const SendRequest& request);

// Whether the Mailings page still holds what the run sent: subject, bodies, list,
// language and the staged attachment files (names and sizes).
bool FormHoldsSentMailing(const WMain* window, const SendRequest& sent);
}  // namespace SendStarter
