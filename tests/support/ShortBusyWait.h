#pragma once
// For a test that holds a database file on purpose and waits for the program to find it
// in use: while it lives, connections opened meanwhile give up on a held file after a
// moment (stretched by the test time factor) instead of the program's 5 s per statement.
#include "database/DatabaseBusyWait.h"

class ShortBusyWait {
public:
    explicit ShortBusyWait(int ms = 200) : m_before(DatabaseBusyWait::Get()) {
        DatabaseBusyWait::Set(std::chrono::milliseconds(TestBudget(ms)));
    }
    ~ShortBusyWait() { DatabaseBusyWait::Set(m_before); }
    ShortBusyWait(const ShortBusyWait&) = delete;
    ShortBusyWait& operator=(const ShortBusyWait&) = delete;

private:
    std::chrono::milliseconds m_before;
};
