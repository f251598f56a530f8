/*
 * Sorts end states from running ones and records a task's end in its shared progress.
 */
#include "dataexchange/DataExchangeProgress.h"

namespace DataExchangeState {
bool IsEnd(EngineStatus status) {
    switch (status) {
    case EngineStatus::AlreadyUpToDate:
    case EngineStatus::TestRunFinished:
    case EngineStatus::Finished:
    case EngineStatus::FileWriteFailure:
    case EngineStatus::FormatMismatch:
    case EngineStatus::NoAddressFound:
    case EngineStatus::DatabaseFailure:
    case EngineStatus::Cancelled: return true;
    // Waiting and Exporting land here; a new end state counts as still running until it is listed
    // above.
    default: return false;
    }
}

void End(DataExchangeProgress& progress, EngineStatus status, const QString& report) {
    if (!report.isNull()) progress.report = report;
    progress.status = status;
}
}  // namespace DataExchangeState
