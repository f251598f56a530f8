#include "dataexchange/DataExchangeProgress.h"

namespace {
QString PercentKey() { return QStringLiteral("Progress"); }
QString ReportKey() { return QStringLiteral("StatisticsOutput"); }
}  // namespace

namespace DataExchangeState {
DataExchangeProgress Read(const Dictionary& communication) {
    return {StatusOf(communication), communication.value(PercentKey()).toDouble(),
            communication.value(ReportKey()).toString()};
}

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
    default: return false;
    }
}

// The integer 0, as the import has always begun.
void StartPercent(Dictionary& communication) { communication.insert(PercentKey(), 0); }

void SetPercent(Dictionary& communication, double percent) { communication.insert(PercentKey(), percent); }

void End(Dictionary& communication, EngineStatus status, const QString& report) {
    if (!report.isNull()) communication.insert(ReportKey(), report);
    SetStatus(communication, status);
}

bool CancellationRequested(const Dictionary& communication) {
    return communication.value(QStringLiteral("UserCancellationRequest"), false).toBool();
}
}  // namespace DataExchangeState
