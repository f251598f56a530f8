#pragma once
// What the Add Subscriber and Add Mailing List windows share around their save: the
// coloured texts of the status line, the Save button that rests while a save runs, and
// the question before a close drops what was typed.
#include <QColor>
#include <QString>

#include <functional>

class AsideCommit;
class BevelButton;
class Database;
class Label;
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
// Whether the window may close: at once on a quit without questions or when nothing
// typed would be lost; otherwise the user is asked and may keep the window open.
bool MayClose(QWidget* window, bool unsavedInput);
// Whether the save must wait before it begins: a write on db now would wait for a commit on
// its way to the disk (the page's Save, a worker's commit of a file db keeps). The save then
// follows that end, told by signal, as a record page's command does: `then` runs once nothing
// waits any more, on this thread, while window lives. The returned object stands for the
// wait and goes when `then` runs (null when nothing waits: the caller goes on at once).
QObject* AwaitWay(Database& db, QWidget* window, std::function<void()> then);
// A close while the save's commit is under way: true when the close waits for the commit's
// end (the window then closes as that end is told, its page learning of it first), so that
// nothing of the window's thread waits for the disk. False when there is none, or when the
// quit closes every window in one go: the commit then goes on by itself (kept is set: what
// was typed is being stored, the close asks nothing about it).
bool CloseWaitsForCommit(const AsideCommit* commit, bool& kept);
}  // namespace AddWindowSave
