#include "platform/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace BackgroundWork {
namespace {
// A background thread's nice value: a thread of normal priority gets about nine times its
// share of a processor they contend for, and it still gets every processor nobody else wants.
constexpr int kBackgroundNice = 10;
}  // namespace

QThreadPool* Pool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool();  // lives as long as the process: its threads end with it
        made->setMaxThreadCount(std::max(QThread::idealThreadCount(), 2));
        return made;
    }();
    return pool;
}

void LowerThisThread() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) return;
#if defined(Q_OS_LINUX)
    // Per thread on Linux (the thread's own id); a failure leaves the thread as it was.
    (void)setpriority(PRIO_PROCESS, id_t(gettid()), kBackgroundNice);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}
}  // namespace BackgroundWork
