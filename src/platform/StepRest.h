#pragma once
// A step of a CooperativeThread that waits for work on a worker thread whose end nobody
// else tells (a file's sync, a checkpoint): the thread rests until the work has ended,
// instead of looking again on a timer.
#include "platform/CooperativeThread.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

namespace StepRest {
// True while the work runs: the step's thread then rests until it has ended (outside a
// step nothing rests, and the caller asks again); false once it has ended, its result
// there to take.
template <class T>
bool UntilFinished(const QFuture<T>& work) {
    if (work.isFinished()) return false;
    if (CooperativeThread* thread = CooperativeThread::RestUntilWoken()) {
        auto* watcher = new QFutureWatcher<T>(thread);
        QObject::connect(watcher, &QFutureWatcherBase::finished, thread, [thread, watcher] {
            watcher->deleteLater();
            thread->Wake();
        });
        watcher->setFuture(work);
    }
    return true;
}
}  // namespace StepRest
