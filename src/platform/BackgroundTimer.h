#pragma once
// The run modes of the background timers (the main window's watch timers), kept on a
// plain QTimer: headless, so an engine's side and the pages may read them too.
//
// Mode 0 never fires, 1 fires once Period ms after it is set going, 2 fires every
// Period ms; the timer fires only while it is also Enabled (true when made). Setting
// the mode or switching it on restarts the countdown; a once-timer falls back to mode
// 0 after it has fired, so it stays silent until a starter sets it going again.
//   BackgroundTimer::SetMode(timer, 2); BackgroundTimer::SetEnabled(timer, true);  // a starter
//   BackgroundTimer::SetEnabled(timer, false);                                     // its handler
// QTimer's own start() and stop() are read back consistently: a timer started alone
// reports the mode of its single-shot flag, one stopped alone reports not enabled.
class QTimer;

namespace BackgroundTimer {
enum Mode : int { Off = 0, Once = 1, Repeating = 2 };

// Makes timer a mode timer (mode Off, enabled) with the given period; idempotent.
void Prepare(QTimer* timer, int periodMs);
void SetMode(QTimer* timer, int mode);
int ModeOf(const QTimer* timer);
void SetEnabled(QTimer* timer, bool enabled);
bool IsEnabled(const QTimer* timer);
}  // namespace BackgroundTimer
