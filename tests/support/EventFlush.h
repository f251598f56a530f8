#pragma once
// Delivers what the event loop already holds (posted events, deferred deletes, zero-interval
// timers, window-system events), without letting time pass. Tests that only need "what
// was triggered has run" use this instead of a fixed sleep.
#include <QCoreApplication>
#include <QEvent>

inline void FlushEvents() {
    // A few rounds, so that what a handler posts in turn is delivered too.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
