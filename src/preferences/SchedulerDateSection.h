#pragma once
// The reset of the scheduler's last execution date: the next self-service run searches
// for due scheduled mailings again, even when it has searched today already. Its commit
// waits for the disk on a worker (AsideCommit); the button is back once the date is there.
#include "preferences/PreferencesSection.h"

class SchedulerDateSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;

public Q_SLOTS:
    void BBResetSchedulerDate_Action(BevelButton* control);

private:
    // Logs why the reset failed and says so.
    void Failed(const QString& cause);
};
