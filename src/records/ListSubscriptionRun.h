#pragma once
// The bulk subscription changes of one mailing list (merge into another list, duplicate,
// subscribe every profile, remove every subscription, delete the list) and the saves that
// move a label over every profile (a list's new label or options, a language's new label)
// as a headless engine: Begin() prepares the task, each Step() handles slices of profiles
// (RowsPerStep rows each, read in rowid order) for a few milliseconds (kStepMs), and the
// caller gives way to the event loop between steps. The slice that may end a pass has a
// step of its own.
//
// A task is one transaction on the profile connection, begun at the first step of its
// first pass that writes and committed after the last step of its last pass that writes
// (a subscribe-all confirms the pending entries and then adds the missing ones, a merge
// moves the confirmed entries and then drops the pending ones: each whole or not at
// all). Every statement is checked. A failing statement rolls the task back (a worker
// plays the journal back, the steps resting) and ends the run as failed; a stop or a
// killed process before the commit leaves every profile as it was (the engine's journal
// rolls it back when the file is opened next). The
// transaction is an AsideSyncedTransaction kept whole (SetWhole): its waits for the disk
// are a worker's, the changed pages put into the file now and then (Flush) and the commit
// made on a worker with the connection, while the steps only rest; the last slice of the
// last pass that writes, and that pass, count as done (ProfilesDone, PassesDone) once the
// commit is through. While a run is under way AnyRunning() is true: the window's busy
// test counts it, so no other code writes profiles meanwhile; a write of the window's
// thread that came all the same is refused by the transaction's gate rather than let into
// it. Gathering the welcome recipients only reads, after the commit.
//
// The changes themselves are records/ListSubscriptionEdits; only SubscribedLists is
// written (UpdateDate and every other column keep their values).
//
// A task that changes other files as well writes them through the same transaction, on
// the profile connection with those files attached, in its last step before the commit:
// a duplicate adds its Lists row there, and a deletion deletes the Lists row and the
// list's scheduled mailings there after taking the list's entries out of the profiles.
// A relabel writes its own row (the Lists or Languages row under its old label, attached
// with the scheduler's file) and the scheduled mailings that follow the label there too.
// A failure, a stop or a killed process leaves the lists, the entries and the scheduled
// mailings all as they were (the engine's journals of the files commit or roll back
// together). The attached files are kept with the transaction (KeepAttached): until its
// commit is on the disk a statement of the window's thread that needs one of them waits
// for the commit's end, so that it finds every file as before the task or every file as
// after it, never one committed and another not yet.
#include "storage/PlannerStatistics.h"
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class EngineRowEdit;

struct ListSubscriptionTask {
    // Relabel: a list's entries follow its new label (other) or its changed options
    // (ListSubscriptionEdits::Relabeled); RelabelLanguage: the profiles of the language
    // label take the language other.
    enum class Kind { Merge, Duplicate, SubscribeAll, RemoveAll, Delete, Relabel, RelabelLanguage };
    Kind kind = Kind::SubscribeAll;
    QString label;   // the list the task works on (the source of a merge or duplicate)
    QString other;   // the target of a merge, the new label of a duplicate
    QString now;     // the one time stamp of every entry made or confirmed
    // Subscribe all: gather the welcome recipients (profiles whose ProfileStatus is "OK"
    // and that hold the list as OK afterwards). Remove all: gather the goodbye recipients
    // (profiles whose entry was removed).
    bool gatherRecipients = false;
    // A relabel's own row and what follows its label beside the profiles, written in the
    // task's last step through the profile connection with the files attached (the Lists
    // or Languages row under "lists." or "languages.", the scheduled mailings under
    // "scheduler."); false refuses the task, gone when no row is stored under label.
    std::function<bool(Database& profiles, bool& gone)> ownRow;
};

class ListSubscriptionRun {
public:
    // The profiles of one step: a slice is one statement that may rewrite each of them
    // (their subscriptions, megabytes at a million profiles), and one statement of the
    // window's thread stays well under 50 ms of a processor also when its pages are not in
    // the cache and the processor's other half is busy (a hundred took 51-67 ms at a load of
    // 35-57). Ten times as many for a language's relabel, whose statement changes one short
    // column outside the index of addresses and lists.
    static constexpr int kRowsPerStep = 50;
    static constexpr int RowsPerStep(ListSubscriptionTask::Kind kind) {
        return kind == ListSubscriptionTask::Kind::RelabelLanguage ? 10 * kRowsPerStep : kRowsPerStep;
    }
    // Before the slices of a pass that writes change the profiles, a worker reads the pages
    // of this many slices ahead into the connection's cache (AsideSyncedTransaction::
    // ReadAside): the rows in rowid order and, for a list's pass, each changing profile's
    // entry in the index of addresses and lists. The slices' statements on the window's
    // thread then find their pages there instead of waiting for the disk (a slice waited
    // 290 ms at a million profiles with the file's pages out of memory).
    static constexpr int kSlicesReadAhead = 40;
    // A pass that writes has its changed pages put into the file once the journal has grown
    // by this share of the connection's cache since the last time (a quarter: 16 MiB of the
    // program's 64), so that the engine never has to make room in it in the middle of a slice.
    static constexpr int kFlushShareOfCache = 4;
    // How long a step that only waits for work aside lets the window have.
    static constexpr int kRestMs = 5;
    // A step takes further slices until it has run this long (wall time): a window's turn
    // of a few milliseconds, under SaveInSteps' long step.
    static constexpr qint64 kStepMs = 6;
    enum class State { Idle, Running, Done, Failed };

    // A deletion and a list's relabel need the scheduler's connection as well, a language's
    // relabel the scheduler's and the languages'.
    ListSubscriptionRun(Database& profiles, Database& lists, Database* scheduler = nullptr,
                        Database* languages = nullptr);
    ~ListSubscriptionRun();  // an open pass is rolled back (once the work aside has ended)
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
    // A failed relabel found no row under its label (another connection or process deleted it).
    bool Gone() const { return m_gone; }
    // The gathered recipients, in rowid order.
    const QStringList& Recipients() const { return m_recipients; }
    // Profiles handled so far, over all passes.
    qint64 ProfilesDone() const { return m_done; }
    // Passes finished so far (the task commits with the last one that writes).
    int PassesDone() const { return int(m_pass); }
    // Whether the task's commit has begun (or is through): from then on a stop takes
    // nothing back, as the worker's commit ends on the disk or fails there.
    bool CommitBegun() const { return m_committing || m_committed; }
    // Waits until the work aside of the transaction has ended (the caller then steps on):
    // for a caller that can no longer let its event loop turn.
    void WaitAside();
    // Whether some run is under way.
    static bool AnyRunning();

private:
    enum class Pass {
        MergeConfirmed, MergePending, Duplicate, ConfirmPending, AddMissing, GatherWelcome, Remove, Delete, Relabel,
        Language
    };
    bool StepPass();
    // One slice of the pass; another: the step may take the next slice too (this one ended
    // neither the pass nor began a flush, and the next cannot end the pass).
    bool StepSlice(Pass pass, bool writes, bool& another);
    // One step of the task's commit, once its last pass that writes is through.
    bool StepCommit();
    // Fails the run: a transaction still open is rolled back aside first (StepRollback),
    // the run ending once that is through (EndFailed). True while that goes on.
    bool Fail(const QString& what);
    bool StepRollback();
    bool EndFailed();
    void SetRunning(bool running);
    // Attaches the other files the task writes to the profile connection, under their aliases.
    bool AttachOthers(const QList<QPair<QString, Database*>>& others);
    // Whether a pass after this one writes (the transaction then stays open).
    bool WritesAfter(qsizetype pass) const;
    void Detach();
    // A profile the task changed, for the file's record of changes.
    void NoteChanged(qint64 rowid);
    // Whether the pages changed since the last flush are due to go into the file.
    bool FlushDue();
    QString Change(Pass pass, const QString& text, bool& changed) const;
    // A slice read out (a language's, the welcome recipients'): rows, the profiles it held.
    bool ReadSlice(Pass pass, int slice, qint64& rows);
    // A slice changed inside the engine by the pass's change; last: the pass is through.
    bool EditSlice(Pass pass, int slice, qint64& rows, bool& last);
    // Whether the next slice's pages are still to be read aside (kSlicesReadAhead).
    bool ReadAheadDue(int slice) const;
    // Has a worker read the pages of the next slices; the step then rests until its end.
    bool ReadAhead(Pass pass, int slice);

    Database& m_profiles;
    Database& m_lists;
    Database* m_scheduler = nullptr;
    Database* m_languages = nullptr;
    QList<QPair<QString, Database*>> m_attached;  // alias and connection of each attached file
    ListSubscriptionTask m_task;
    QList<Pass> m_passes;
    qsizetype m_pass = 0;
    bool m_inPass = false;
    // The task's one transaction, from the first pass that writes until its commit.
    std::unique_ptr<AsideSyncedTransaction> m_transaction;
    bool m_committing = false;  // the transaction's ending has begun
    bool m_committed = false;    // and the commit is through
    bool m_rollingBack = false;  // the failed run's transaction is being rolled back aside
    qint64 m_lastRowId = 0;
    qint64 m_done = 0;
    // The source's row of a duplicate, read at the start.
    QVariant m_description;
    QVariant m_internalList;
    State m_state = State::Idle;
    QString m_error;
    bool m_gone = false;
    QStringList m_recipients;
    // The profiles changed so far, in rowid order; once too many to list, all (m_changedAll).
    std::vector<qint64> m_changed;
    bool m_changedAll = false;
    qint64 m_journalAtFlush = 0;  // the journal's size at the last flush
    qint64 m_flushBytes = 0;      // the journal's growth that makes a flush due
    // The pass's change as the engine's, while a pass that edits the profiles runs.
    std::unique_ptr<EngineRowEdit> m_edit;
    qint64 m_highestRowId = 0;  // the last profile as the pass looked
    // The pass's read of the next slices' pages, and the last rowid read so far.
    Database::KeptStatement m_readAhead;
    qint64 m_readTo = 0;
    bool m_readAheadOff = false;  // the file cannot be read so (an index of another shape)
    qint64 m_heldBack = 0;      // the profiles of the last slice, counted once the commit is through
    // The profiles' recorded size, brought up to date aside before the first slice.
    PlannerStatistics::Aside m_plannerStatistics;
};
