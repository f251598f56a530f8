#include "statistics/HomeScreenStatistics.h"

// Until the task is built, a run ends after its first step.
HomeScreenStatistics::HomeScreenStatistics(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("HomeScreenStatistics")); }

bool HomeScreenStatistics::Step() { return false; }
