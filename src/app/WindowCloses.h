#pragma once
// How the program's windows close: a close asked for while the window's own close
// handler still runs (and asks its question), and the quit, which asks every window
// before anything is torn down.
#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace WindowCloses {
// Delivers a close event through `deliver` (the application's own delivery). A window
// whose close handler runs - it asks whether its input may go, and the question's event
// loop runs inside the handler - refuses every further close until the handler is done:
// the window system lets a close request through to a window that is closing even while
// its question blocks it, and the toolkit, finding the window closing already, took its
// native window away unasked, so the window vanished behind its question. Now the
// request is refused and the question decides.
bool Deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);

// Asks every shown window to close as its close box would, the windows opened from
// others before those, and `last` (the main window) at the end; each may ask about its
// input. False as soon as one keeps itself open: the windows not yet asked, `last`
// among them, stay as they are, and `last` cannot be closed by anything else meanwhile.
bool CloseAll(QWidget* last);

// The same for every shown window but `last` and those `later` names, which stay open
// (`last` cannot be closed by anything else meanwhile). False as soon as one keeps itself open.
bool CloseAllBut(QWidget* last, const std::function<bool(const QWidget*)>& later);
}  // namespace WindowCloses
