#include "mainwindow/BackgroundWatch.h"

// Until the tasks are built, their watch timers change nothing.
BackgroundWatch::BackgroundWatch(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("BackgroundWatch"));
}

void BackgroundWatch::TimerThreadHomeScreenStatistics_Action(QTimer* /*timer*/) {}
void BackgroundWatch::TimerThreadHomeScreenStatus_Action(QTimer* /*timer*/) {}
