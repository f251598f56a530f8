#include "platform/BackgroundTimer.h"

#include <QTimer>
#include <QVariant>

namespace {
const char* kMode = "Mode";
const char* kEnabled = "Enabled";
const char* kPrepared = "ondreloModeTimer";

// Runs the timer exactly when the two switches say it fires.
void Sync(QTimer* timer) {
    const int mode = timer->property(kMode).toInt();
    if (mode != BackgroundTimer::Off && timer->property(kEnabled).toBool()) {
        timer->setSingleShot(mode == BackgroundTimer::Once);
        timer->start();
    } else {
        timer->stop();
    }
}
}  // namespace

namespace BackgroundTimer {
void Prepare(QTimer* timer, int periodMs) {
    timer->setInterval(periodMs);
    if (timer->property(kPrepared).toBool()) return;
    timer->setProperty(kPrepared, true);
    timer->setProperty(kMode, int(Off));
    timer->setProperty(kEnabled, true);
    // Connected before any handler, so a once-timer's handler already sees mode 0.
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (ModeOf(timer) == Once) timer->setProperty(kMode, int(Off));
    });
    Sync(timer);
}

void SetMode(QTimer* timer, int mode) {
    if (mode < Off || mode > Repeating) return;
    timer->setProperty(kMode, mode);
    Sync(timer);
}

int ModeOf(const QTimer* timer) {
    const int mode = timer->property(kMode).toInt();
    // A timer set going with QTimer::start() alone runs in the mode its single-shot flag says.
    if (mode == Off && timer->isActive()) return timer->isSingleShot() ? Once : Repeating;
    return mode;
}

void SetEnabled(QTimer* timer, bool enabled) {
    timer->setProperty(kEnabled, enabled);
    Sync(timer);
}

bool IsEnabled(const QTimer* timer) {
    const QVariant enabled = timer->property(kEnabled);
    if (!enabled.isValid()) return timer->isActive();
    // Stopped with QTimer::stop() while its mode says it fires: silenced all the same.
    if (enabled.toBool() && timer->property(kMode).toInt() != Off && !timer->isActive()) return false;
    return enabled.toBool();
}
}  // namespace BackgroundTimer
