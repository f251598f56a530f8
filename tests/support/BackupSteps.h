#pragma once
// A backup stepped the way the quit steps it: compacted aside, its waits for the disk aside,
// the event loop turning between the steps until the run is done.
#include "storage/DatabaseBackup.h"
#include "support/TestTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// Steps run until it is done. A run that outlasts the budget (as on an idle machine; it is
// stretched by the time factor) ends the test: it would otherwise hang it or look failed.
inline void StepBackupToEnd(DatabaseBackupRun& run, int budgetMs = 180000) {
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = TestBudget(budgetMs);
    while (run.Step()) {
        QCoreApplication::processEvents();
        if (clock.elapsed() > budget) {
            std::fprintf(stderr, "the backup did not end within %lld ms\n", static_cast<long long>(budget));
            std::abort();
        }
    }
}

// The quit's backup at the given moment (forced: due or not); whether a backup was made.
inline bool BackupAsAtQuit(bool forced, const QDateTime& now = QDateTime::currentDateTime()) {
    DatabaseBackupRun run(forced, now);
    run.SetCompactAside(true);
    run.SetWaitsAside(true);
    StepBackupToEnd(run);
    return run.Made();
}

// The steps of the forced backup that a password change runs within its own steps, made as
// the password window makes them.
inline std::function<bool()> PasswordChangeBackupSteps() {
    auto backup = std::make_shared<std::unique_ptr<DatabaseBackupRun>>();
    return [backup] {
        if (!*backup) *backup = std::make_unique<DatabaseBackupRun>(true);
        return (*backup)->Step();
    };
}
