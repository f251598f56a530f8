#pragma once
// The two starters of a self-service run, the scheduler's tick and the manual start
// button of the start page: their tests and the start itself. The run's work is the
// headless SelfServiceRun; its end is BackgroundWatch::TimerThreadSelfService_Action.
class WMain;

namespace SelfServiceStarter {
// The scheduler's tick (TimerThreadSelfServiceScheduler): its eight tests in order
// (busy: BusyScope::AllTasksAndSpecialMails), silently, then the start. True when a run started.
bool SchedulerTick(WMain* window);
// Why a start by hand is refused, tested in this order: self-service switched off, a
// required setting empty, no network (with "ReliableWANCheck"), a send, self-service
// run, data exchange or list task busy (BusyScope::AllTasks; the special-mail queue and
// the statistics do not count), an unsaved edit of the profile page (as for the scheduler:
// a run could change or delete the profile being edited).
enum class Refusal { None, SelfServiceOff, Configuration, Network, Busy, UnsavedProfile };
Refusal ManualRefusal(const WMain* window);
// The manual start, silently: the refusals above, then the start of a run by hand in
// state ReadingCommandMails. True when a run started.
bool StartByHand(WMain* window);
// The start page button's press: the button off, each refusal shown as its note with
// the button on again, or the start (the button stays off until the run's end).
void PressStart(WMain* window);
// True while the profile page holds an edit not yet saved: no run starts then, timed
// or by hand.
bool ProfileEditUnsaved(const WMain* window);
// The ten settings a run needs, in the order they are tested; the first empty one, or
// the empty text when all are filled.
const char* FirstMissingSetting();
}  // namespace SelfServiceStarter
