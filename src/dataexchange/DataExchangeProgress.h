#pragma once
// What an import or export reports while it runs and when it ends. The values stand in
// the task's communication dictionary, where the activity window's cancel button and the
// quit check reach it too: "Status", "Progress" (percentage done), "StatisticsOutput"
// (the result report) and "UserCancellationRequest". The engines write them and the
// watch timer reads them only through these functions.
#include "platform/EngineStatus.h"
#include "settings/AppState.h"

#include <QString>

struct DataExchangeProgress {
    EngineStatus status = EngineStatus::Waiting;
    double percent = 0;  // items done x 100 / items in all, while comparing, importing or exporting
    QString report;      // the result report of an end that has one, else empty
};

namespace DataExchangeState {
DataExchangeProgress Read(const Dictionary& communication);
// Whether a state ends an import or export (success, failure or cancellation).
bool IsEnd(EngineStatus status);

// The first percentage of an import, before any item is counted.
void StartPercent(Dictionary& communication);
void SetPercent(Dictionary& communication, double percent);
// Ends the task: the report first (when not null), so a reader that sees the end code
// also finds its report, then the code.
void End(Dictionary& communication, EngineStatus status, const QString& report = QString());

bool CancellationRequested(const Dictionary& communication);
}  // namespace DataExchangeState
