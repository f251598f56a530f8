#pragma once
// The reset of the scheduler's last execution date: the next self-service run searches
// for due scheduled mailings again, even when it has searched today already.
#include "preferences/PreferencesSection.h"

class SchedulerDateSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;

public Q_SLOTS:
    void BBResetSchedulerDate_Action(BevelButton* control);
};
