#include "selfservice/SpecialMailQueue.h"

// Until the task is built, a run ends after its first step.
SpecialMailQueue::SpecialMailQueue(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SpecialMailQueue")); }

bool SpecialMailQueue::Step() { return false; }
