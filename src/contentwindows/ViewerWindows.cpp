#include "contentwindows/ViewerWindows.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <thread>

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

// Takes window off the list (and every entry whose window went meanwhile); true when it was on it.
bool TakeOff(const QWidget* window) {
    bool found = false;
    List().removeIf([&](const Put& put) {
        found = found || (window && put.window == window);
        return !put.window || put.window == window;
    });
    return found;
}
}  // namespace

bool PutOff(QWidget* window, QEvent* event) {
    if (event->type() != QEvent::DeferredDelete) return false;
    for (const Put& put : std::as_const(List()))
        if (put.window == window) return true;
    // Once per process: the application object's end deletes what still waits, while its
    // widgets and the web engine are still there.
    static const bool cleanUp = [] {
        qAddPostRoutine(&DeleteWaiting);
        return true;
    }();
    Q_UNUSED(cleanUp);
    window->hide();
    List().append({window, QDeadlineTimer(kSettleTime)});
    // The timer is the application's: the window goes in the timer's call.
    QTimer::singleShot(kSettleTime, QCoreApplication::instance(), [guard = QPointer<QWidget>(window)] {
        if (guard && TakeOff(guard.data())) delete guard.data();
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
