#pragma once
// The date of a finished self-service run in the scheduler's statistics, committed with
// the waits for the disk a worker's (the window rests meanwhile). Once a run.
#include <memory>

class AsideSyncedTransaction;

class RunDateStamp {
public:
    RunDateStamp();
    ~RunDateStamp();
    // A new run: not yet stamped.
    void Reset();
    bool Stamped() const { return m_stamped; }
    // A piece of the stamp's commit (at once when wait): Working while it waits; Failed
    // (logged) counts as stamped too, the run's end going on without it.
    enum class State { Working, Stored, Failed };
    State Step(bool wait);

private:
    std::unique_ptr<AsideSyncedTransaction> m_stamp;  // while its commit waits for the disk
    bool m_stamped = false;
};
