#pragma once
// Learning that work on a worker has ended, by the end itself instead of by looking again
// a moment later: a future's end (a read aside, a checkpoint, a write of a file) or the end
// of an aside transaction's work (a flush, a commit, files let go: AsideEnds::Ended). What
// is told comes from the event loop of the window's thread, never inside the call that
// ends the work, so that it may touch whatever the ended work held.
//
// A step of a CooperativeThread that has nothing to do but wait for such an end rests its
// thread until the end wakes it (RestUntil...): the waiting costs the window no time, and
// the next step follows the end at once. Whatever made the step wait is asked again by
// that step; an end that came from another piece of work only brings the step early.
#include "platform/CooperativeThread.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <functional>

class AsideSyncedTransaction;

namespace WorkerEnds {
// Calls told once, from the event loop, when future has finished (soon after, when it has
// already, or is empty); not once context is gone.
template <typename T>
void Tell(const QFuture<T>& future, QObject* context, std::function<void()> told) {
    auto* watch = new QFutureWatcher<T>(context);
    QObject::connect(watch, &QFutureWatcherBase::finished, watch, [watch, told = std::move(told)] {
        watch->deleteLater();
        told();
    });
    // A future that has finished already (or holds no work) is told as well.
    if (future.isValid())
        watch->setFuture(future);
    else
        QMetaObject::invokeMethod(watch, [watch] { Q_EMIT watch->finished(); }, Qt::QueuedConnection);
}

// Calls told once, from the event loop, at the next end of an aside transaction's work
// (AsideEnds::Ended); not once context is gone.
void TellNextAsideEnd(QObject* context, std::function<void()> told);

// The thread whose step calls this rests until the next end of an aside transaction's
// work: for a step that waits while a transaction's worker, or the files it keeps, hold
// back what the step would do; a step that waits only so long (atMostMs) comes then at the
// latest. Nothing outside a step.
void RestUntilNextAsideEnd(qint64 atMostMs = -1);

// While a worker of transaction (if any) waits for the disk, the thread whose step calls
// this rests until that work's end; whether one waits.
bool RestWhileWaiting(const AsideSyncedTransaction* transaction);

// The thread whose step calls this rests until future has finished: whether it rests
// (not when the future has finished, nor outside a step).
template <typename T>
bool RestUntil(const QFuture<T>& future) {
    if (!future.isValid() || future.isFinished()) return false;
    CooperativeThread* const thread = CooperativeThread::RestUntilWoken();
    if (!thread) return false;
    Tell(future, thread, [thread] { thread->Wake(); });
    return true;
}
// Whether future's work still runs; while it does, the thread whose step calls this rests
// until its end (outside a step nothing rests, and the caller asks again). Once false, the
// result is there to take.
template <typename T>
bool StillRuns(const QFuture<T>& future) {
    if (future.isFinished()) return false;
    (void)RestUntil(future);
    return true;
}
// The same for a piece of work that a caller running every step at once (outside a
// thread's step) waits for instead.
template <typename T>
void RestOrWaitUntil(QFuture<T> future) {
    if (!RestUntil(future)) future.waitForFinished();
}
}  // namespace WorkerEnds
