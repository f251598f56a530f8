#pragma once
// The release query and the due test of the automatic search, as functions of the
// settings module.
#include "settings/AppState.h"

#include <QDateTime>
#include <functional>

class QObject;
class ReleaseQuery;

namespace MyIdentity {
// Starts a release query and returns at once; done receives the UpdateCheckResult on
// the event loop once the outcome is known (never before this returns). The query dies
// with context (done is then not called).
ReleaseQuery* UpdatesCheck(QObject* context, std::function<void(const Dictionary&)> done);

// True when the automatic search should run: "UpdateAutoSearch" on and the last search
// (plus the given calendar days, time of day kept) at or before now. A missing date is
// stored as now (saved silently) and is not due; a malformed one is due.
bool UpdatesCheckDue(int days, const QDateTime& now = QDateTime::currentDateTime());
}  // namespace MyIdentity
