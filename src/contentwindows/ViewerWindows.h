#pragma once
// The end of a window that holds a web viewer.
//
// A viewer hands each frame its renderer drew over to the window on a thread of its own.
// A frame drawn just before the window was hidden still arrives a little later, and
// QtWebEngine 6.4 takes its viewer apart in an order that lets such a late frame reach a
// part already taken down: the program aborts ("pure virtual method called"). A hidden
// viewer draws no further frames. So a viewer window asked to go (closed with
// Qt::WA_DeleteOnClose, or deleteLater) is hidden and deleted a short while later, when
// the frame that was on its way has long arrived. Its event() passes each event to PutOff
// first:
//
//   bool W::event(QEvent* event) { return ViewerWindows::PutOff(this, event) || FormWindow::event(event); }
//
// A window deleted directly by its owner goes at once, as any widget.
#include <chrono>

class QEvent;
class QWidget;

namespace ViewerWindows {
// How long a viewer window stays hidden before it is deleted. A late frame arrived within
// a few tens of milliseconds, also on a busy machine.
constexpr std::chrono::milliseconds kSettleTime{500};

// True when event asks window to be deleted: the window is hidden now and deleted
// kSettleTime later, on the event loop (a second request keeps the first one's time).
bool PutOff(QWidget* window, QEvent* event);

// The viewer windows that wait to be deleted.
int Waiting();

// Deletes every waiting window now, each once its settle time has passed (the calling
// thread sleeps out what is left of it): at the end of the program, after the event loop,
// before the viewers' profiles and the web engine go. It also runs by itself when the
// application object is destroyed.
void DeleteWaiting();
}  // namespace ViewerWindows
