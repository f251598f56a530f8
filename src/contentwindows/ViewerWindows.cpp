#include "contentwindows/ViewerWindows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <thread>
#include <utility>

namespace ViewerWindows {
namespace {
struct Put {
    QPointer<QWidget> window;
    QDeadlineTimer settled;
};

QList<Put>& List() {
    static QList<Put> waiting;
    return waiting;
}

// Takes window off the list, and every entry whose window went meanwhile.
void TakeOff(const QWidget* window) {
    List().removeIf([window](const Put& put) { return !put.window || put.window == window; });
}
}  // namespace

bool PutOff(QWidget* window, QEvent* event) {
    if (event->type() != QEvent::DeferredDelete) return false;
    for (const Put& put : std::as_const(List()))
        if (put.window == window) return true;
    // Once per process: the application object's end deletes what still waits, while its
    // widgets and the web engine are still there.
    static bool routineAdded = false;
    if (!std::exchange(routineAdded, true)) qAddPostRoutine(&DeleteWaiting);
    window->hide();
    List().append({window, QDeadlineTimer(kSettleTime)});
    // The timer is the application's: the window goes in the timer's call. One gone by then
    // (its owner's delete, DeleteWaiting) is left alone.
    QTimer::singleShot(kSettleTime, QCoreApplication::instance(), [guard = QPointer<QWidget>(window)] {
        if (QWidget* closed = guard.data()) {
            TakeOff(closed);
            delete closed;
        }
    });
    return true;
}

int Waiting() {
    TakeOff(nullptr);
    return int(List().size());
}

void DeleteWaiting() {
    while (Waiting() > 0) {
        const Put next = List().takeFirst();
        std::this_thread::sleep_for(std::chrono::milliseconds(next.settled.remainingTime()));
        delete next.window.data();
    }
}
}  // namespace ViewerWindows
