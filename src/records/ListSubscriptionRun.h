#pragma once
// The bulk subscription changes of one mailing list (merge into another list, duplicate,
// subscribe every profile, remove every subscription) as a headless engine: Begin()
// prepares the task, each Step() handles one slice of profiles (kRowsPerStep rows, read
// in rowid order), and the caller gives way to the event loop between steps.
//
// Every pass over the profiles is one transaction on the profile connection, begun at
// its first step and committed after its last; every statement is checked. A failing
// statement rolls the running pass back and ends the run as failed (passes committed
// before stay). A duplicate whose subscription pass fails deletes its new Lists row
// again. While a run is under way AnyRunning() is true: the window's busy test counts
// it, so no other code writes profiles into the open transaction.
//
// The changes themselves are records/ListSubscriptionEdits; only SubscribedLists is
// written (UpdateDate and every other column keep their values).
//
// A deletion of the list is one transaction over three files: on the profile connection,
// with the lists and scheduler files attached, every step takes the list's entries out
// of a slice of profiles, and the last one deletes the Lists row and the list's
// scheduled mailings and commits. A failure, a stop or a killed process leaves
// the list, its entries and its scheduled mailings all as they were (the engine's
// journals of the three files commit or roll back together).
#include "storage/PlannerStatistics.h"
#include "platform/Database.h"

#include <QString>
#include <QStringList>

struct ListSubscriptionTask {
    enum class Kind { Merge, Duplicate, SubscribeAll, RemoveAll, Delete };
    Kind kind = Kind::SubscribeAll;
    QString label;   // the list the task works on (the source of a merge or duplicate)
    QString other;   // the target of a merge, the new label of a duplicate
    QString now;     // the one time stamp of every entry made or confirmed
    // Subscribe all: gather the welcome recipients (profiles whose ProfileStatus is "OK"
    // and that hold the list as OK afterwards). Remove all: gather the goodbye recipients
    // (profiles whose entry was removed).
    bool gatherRecipients = false;
};

class ListSubscriptionRun {
public:
    static constexpr int kRowsPerStep = 250;
    // A pass that writes puts its changed pages into the file after this many steps, and
    // half-way to the next time waits for the disk to hold them.
    static constexpr int kStepsPerFlush = 4;
    // How long a step that only waits for work aside lets the window have.
    static constexpr int kRestMs = 5;
    enum class State { Idle, Running, Done, Failed };

    // A deletion needs the scheduler's connection as well.
    ListSubscriptionRun(Database& profiles, Database& lists, Database* scheduler = nullptr);
    ~ListSubscriptionRun();  // an open pass is rolled back
    ListSubscriptionRun(const ListSubscriptionRun&) = delete;
    ListSubscriptionRun& operator=(const ListSubscriptionRun&) = delete;

    // Prepares the run (a duplicate writes its Lists row here). False when it cannot
    // start (State() is then Failed and Error() says why).
    [[nodiscard]] bool Begin(const ListSubscriptionTask& task);
    // One slice of profiles; true while more steps follow.
    [[nodiscard]] bool Step();

    State CurrentState() const { return m_state; }
    const ListSubscriptionTask& Task() const { return m_task; }
    QString Error() const { return m_error; }
    // The gathered recipients, in rowid order.
    const QStringList& Recipients() const { return m_recipients; }
    // Profiles handled so far, over all passes.
    qint64 ProfilesDone() const { return m_done; }
    // Passes finished (committed) so far.
    int PassesDone() const { return int(m_pass); }
    // Whether some run is under way.
    static bool AnyRunning();

    // Runs a whole task at once (tests, tools): Begin and every Step.
    bool RunToEnd(const ListSubscriptionTask& task);

private:
    enum class Pass { MergeConfirmed, MergePending, Duplicate, ConfirmPending, AddMissing, GatherWelcome, Remove, Delete };
    bool StepPass();
    bool Fail(const QString& what);
    void SetRunning(bool running);
    // Attaches the lists and scheduler files to the profile connection.
    bool AttachForDeletion();
    void Detach();
    QString Change(Pass pass, const QString& text, bool& changed) const;

    Database& m_profiles;
    Database& m_lists;
    Database* m_scheduler = nullptr;
    QStringList m_attachedAliases;
    ListSubscriptionTask m_task;
    QList<Pass> m_passes;
    qsizetype m_pass = 0;
    bool m_inPass = false;
    int m_stepsInPass = 0;
    bool m_transaction = false;
    qint64 m_lastRowId = 0;
    qint64 m_done = 0;
    bool m_insertedList = false;
    State m_state = State::Idle;
    QString m_error;
    QStringList m_recipients;
    // The profiles' recorded size, brought up to date aside before the first slice.
    PlannerStatistics::Aside m_plannerStatistics;
};
