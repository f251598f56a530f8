#pragma once
// What the add windows and the mailing editors share around their save: the coloured texts
// of the status line, the Save button that rests while a save runs, and the close that waits
// for the save's commit or asks before it drops what was typed.
#include <QColor>
#include <QString>

#include <functional>

class AsideCommit;
class BevelButton;
class Database;
class Label;
class QCloseEvent;
class QObject;
class QWidget;

namespace AddWindowSave {
inline const QColor kHint(96, 96, 96);
inline const QColor kRefusal(255, 0, 0);
inline const QColor kProgress(0, 153, 114);

// Shows text in the status line in colour.
void ShowStatus(Label* status, const QString& text, const QColor& colour);
// The save begins: the button rests and the progress text shows at once, before the
// save's work keeps the window from painting.
void Begin(BevelButton* button, Label* status);
// The save was refused: why, in red, and the button can be pressed again.
void Refuse(BevelButton* button, Label* status, const QString& text);
// Whether the save must wait before it begins: a write on db now would wait for a commit on
// its way to the disk (the page's Save, a worker's commit of a file db keeps). The save then
// follows that end, told by signal, as a record page's command does: `then` runs once nothing
// waits any more, on this thread, while window lives. The returned object stands for the
// wait and goes when `then` runs (null when nothing waits: the caller goes on at once).
QObject* AwaitWay(Database& db, QWidget* window, std::function<void()> then);
// A close of the window (its closeEvent): true when it closes now. False, the event ignored,
// when it waits for the save's commit under way (closeWhenTold set: the window closes as that
// end is told, its page learning of it first, so that nothing of the window's thread waits
// for the disk), or when the user, asked before unsavedInput is lost, keeps the window open
// (no question at a quit without questions). At the quit, which closes every window in one
// go, the commit goes on by itself and the close asks nothing about what is being stored.
bool Closes(QWidget* window, QCloseEvent* event, const AsideCommit* commit, bool unsavedInput, bool& closeWhenTold);
}  // namespace AddWindowSave
