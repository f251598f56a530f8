#pragma once
// The settling, a step at a time, of every mailing that still has rows in the send journal:
// runs that a crash or a kill cut off (the start's recovery, SendJournal::RecoverAll), and
// every finished send before a restore replaces the files. Each mailing is one SettleRun
// (SettleAfter::Interruption: its recorded refusals stay final for the program's own
// continuation); its commits wait for the disk on workers, so that a caller that steps it
// in an event loop (the restore's progress window) never holds the window.
#include "sending/SettleRun.h"

#include <QString>
#include <QStringList>

#include <memory>

class JournalRecovery {
public:
    JournalRecovery();
    ~JournalRecovery();
    JournalRecovery(const JournalRecovery&) = delete;
    JournalRecovery& operator=(const JournalRecovery&) = delete;

    // One piece of the work; true while more steps follow. Each mailing settled is logged,
    // each that could not be settled too (by its SettleRun).
    [[nodiscard]] bool Step();
    // Once the steps are through: whether every mailing was settled (and the journal read).
    bool Ok() const { return m_ok; }
    // The step's thread rests until the worker that the last step left waiting has ended.
    void RestWhileWaiting() const;
    // Blocks until that worker has ended (a caller that runs every step at once).
    void WaitAside();

private:
    bool m_listed = false;
    bool m_ok = true;
    QStringList m_mailings;
    qsizetype m_next = 0;
    std::unique_ptr<SettleRun> m_run;
};
