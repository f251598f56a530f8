#pragma once
// The start page's statistics, counted over the databases in small steps.
// A headless engine whose Step() the thread "ThreadHomeScreenStatistics" calls between events.
#include "settings/AppState.h"

#include <QObject>

class HomeScreenStatistics : public QObject {
    Q_OBJECT
public:
    explicit HomeScreenStatistics(QObject* parent = nullptr);

    SharedDictionary Communication;  // ThreadHomeScreenStatisticsCommunication

    // One step of the task; true while more steps follow.
    bool Step();
};
