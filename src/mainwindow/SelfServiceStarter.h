#pragma once
// The two starters of a self-service run, the scheduler's tick and the manual start
// button of the start page: their tests and the start itself. The run's work is the
// headless SelfServiceRun; its end is BackgroundWatch::TimerThreadSelfService_Action.
class WMain;

namespace SelfServiceStarter {
// The scheduler's tick (TimerThreadSelfServiceScheduler): its eight tests in order,
// silently, then the start. True when a run started.
bool SchedulerTick(WMain* window);
// The manual start: nothing busy and the mail settings complete; then the start with
// "Status" 100. True when a run started.
bool StartByHand(WMain* window);
// The ten settings a run needs, in the order they are tested; the first empty one, or
// the empty text when all are filled.
const char* FirstMissingSetting();
}  // namespace SelfServiceStarter
