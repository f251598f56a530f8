#pragma once
// What an import or export reports while it runs and when it ends, and the cancellation
// asked of it: the progress that the runs, the watch timer, the activity window's Cancel
// and the quit check share. All of it lives on the GUI thread (the runs' steps run between
// its events); DataExchange::NewTask puts a fresh progress in place per task, so what an
// ended task reported stays readable until the next one begins.
#include "platform/EngineStatus.h"

#include <QString>

struct DataExchangeProgress {
    EngineStatus status = EngineStatus::Waiting;
    double percent = 0;  // items done x 100 / items in all, while comparing, importing or exporting
    QString report;      // the result report of an end that has one, else null
    bool cancellationRequested = false;  // the activity window's Cancel, or a quit
};

namespace DataExchangeState {
// Whether a state ends an import or export (success, failure or cancellation).
bool IsEnd(EngineStatus status);

// Ends the task: the report first (when not null, else an earlier one stays), then the
// state, so a reader that sees the end state also finds its report.
void End(DataExchangeProgress& progress, EngineStatus status, const QString& report = QString());
}  // namespace DataExchangeState
