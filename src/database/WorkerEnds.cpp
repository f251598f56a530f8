#include "database/WorkerEnds.h"

#include "database/AsideSyncedTransaction.h"

#include <QTimer>

#include <chrono>

namespace WorkerEnds {
void TellNextAsideEnd(QObject* context, std::function<void()> told) {
    // Queued: the end is told while its transaction takes it; what is told here may read
    // or write the files it kept only once that is through.
    QObject::connect(&AsideEnds::Instance(), &AsideEnds::Ended, context, std::move(told),
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void RestUntilNextAsideEnd(qint64 atMostMs) {
    CooperativeThread* const thread = CooperativeThread::RestUntilWoken();
    if (!thread) return;
    TellNextAsideEnd(thread, [thread] { thread->Wake(); });
    // The step's own time limit, not a look: the step judges it again when it comes.
    if (atMostMs >= 0) QTimer::singleShot(std::chrono::milliseconds(atMostMs), thread, [thread] { thread->Wake(); });
}

bool RestWhileWaiting(const AsideSyncedTransaction* transaction) {
    if (!transaction || !transaction->Waiting()) return false;
    RestUntilNextAsideEnd();
    return true;
}
}  // namespace WorkerEnds
