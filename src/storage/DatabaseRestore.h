#pragma once
// Puts one backup generation of the seven database files back in place of the live
// files. Nothing is replaced before every copy has been proved usable under the key in
// force; the swap runs under a journal, and a swap that fails half-way puts the old
// files back, so a restore either replaces all seven files or none. A swap cut off by
// a kill or a power loss is ended as a whole at the next start (RestoreRecovery).
#include "settings/AppState.h"
#include "storage/RestoreJournal.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace DatabaseRestore {
struct RestoreWork;

// The seven data files in the order in which a restore treats them: UserProfiles,
// MailingLists, MailArchive, MailingLanguages, MailingTemplates, Scheduler, Security.
const QStringList& FileOrder();

// The first file of the generation (1..3) whose backup copy is missing, in that order;
// empty when all seven exist.
QString MissingFile(int generation);

struct Result {
    enum class Kind {
        Restored,   // the seven files are the generation's copies; the connections stay closed
                    // (a reason tells of tidying up that the next start finishes)
        Unusable,   // a copy does not open or check under the current key; nothing changed
        SwapFailed, // a step of the swap failed; the old files are back, the connections reopened
        Unfinished  // a step of the swap failed and so did putting the old files back; the
                    // connections stay closed and the next start rolls the restore back
    };
    Kind kind = Kind::Unusable;
    QString reason;  // what went wrong (for the log), empty after success
};

// Copies each backup file to a temporary file beside its live file, opens every copy
// with the key and checks it; then writes the restore journal, closes the seven
// connections (and the send journal's), moves the live files aside, renames the copies
// into place, removes the old files and the journal. A failed step of the swap moves
// the old files back and reopens the seven connections (when even that fails, the
// journal stays for the next start). After success the send journal file (which
// belongs to no generation) is removed with its companions; the caller settles it
// first. The copy of Security.db keeps the secrets that the live one holds (a restore
// takes back the data, never the settings, whose secrets stand there under a system
// password). The backup files themselves are never changed. Runs every step of a
// RestoreRun at once.
Result Restore(int generation, const QByteArray& key);

// The same restore in short steps for a cooperative thread, so that the window goes on
// answering and shows how far it has come. The file work (each copy, its flush and its
// check, the journal, the swap and a roll-back) runs aside on a worker thread, one
// piece at a time, on files no connection of the application has open; the steps
// start each piece, look whether it has ended, and close or reopen the connections.
class RestoreRun {
public:
    RestoreRun(int generation, QByteArray key);
    // Waits for a piece of work still running aside.
    ~RestoreRun();
    RestoreRun(const RestoreRun&) = delete;
    RestoreRun& operator=(const RestoreRun&) = delete;

    [[nodiscard]] bool Step();  // true while more steps follow
    bool Done() const { return m_phase == Phase::Done; }
    // The outcome, once done.
    const Result& Outcome() const { return m_result; }
    // How far the restore has come, 0 to 100 (between two points as the work goes): by the
    // bytes copied and checked, then by the durable steps of the swap, creeping on while
    // one of them waits for the disk.
    double Percent() const;

private:
    enum class Phase { Begin, Copy, Journal, Close, Swap, RollBack, Done };
    bool StepBegin();
    bool StepCopy();
    bool StepJournal();
    bool StepClose();
    bool StepSwap();
    bool StepRollBack();
    // Runs work on a worker thread (given the piece, which counts the bytes it copies and
    // the pages its check reads): the first call starts it; true while it runs (after a
    // short pause, so that a waiting loop does not spin); then its result is in m_aside.
    bool Aside(const std::function<QString(RestoreWork& piece)>& work);
    bool End(Result::Kind kind, const QString& reason);
    // The bar while durable step `index` (from 0: the journal, the close, the swap's) stands.
    double DurableStepPercent(int index) const;

    int m_generation;
    QByteArray m_key;
    Phase m_phase = Phase::Begin;
    int m_index = 0;
    std::shared_ptr<RestoreWork> m_work;
    QString m_aside;  // the result of the last piece of work aside
    QList<qint64> m_sizes;  // of the generation's files, in FileOrder
    qint64 m_total = 0;
    qint64 m_checked = 0;   // the bytes of the copies made and checked
    int m_stepsBeforeSwap = 0;  // the durable steps made before the swap (RestoreJournal::StepsDone)
    // The durable step the bar last saw standing, and since when.
    mutable int m_creepingStep = -1;
    mutable QElapsedTimer m_sinceStep;
    RestoreJournal::Contents m_journal;
    QStringList m_wereOpen;
    // The secrets of the live Security.db, carried into the restored one (unset when it
    // could not be read: the backup's stand).
    std::optional<Dictionary> m_secrets;
    Result m_result;
};
}  // namespace DatabaseRestore
