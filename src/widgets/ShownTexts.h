#pragma once
// How controls show texts that would otherwise come out spoiled: a caption's doubled
// ampersand on a label, a pop-up menu's entry wider than its closed box, and a headline
// wider than its room.
#include <QString>

#include <functional>

class QComboBox;
class QLabel;

// The text a label shows for a caption: in captions a doubled ampersand stands for one
// ("drag && drop"), and a label gives "&" no meaning of its own.
QString LabelCaption(QString caption);

// A file or folder path in a sentence, kept on one line where it fits: no line breaks
// after its separators ("saved in the folder /" and "root." on two lines).
QString UnbrokenPath(QString path);

namespace ClosedEntry {
// From now on the closed box shows an entry too wide for it shortened with "…", and
// keeps the whole entry as its tool tip; the open list shows every entry whole. The
// window applier does this for every pop-up menu of a control table.
void Elide(QComboBox* box);
// The text the closed box shows (its entry, shortened to the room the box gives it).
QString Shown(const QComboBox* box);
}  // namespace ClosedEntry

namespace ShownLine {
// From now on the headline label shows its text whole: it breaks a text too wide for
// one line onto as many lines as it needs, and just before its window shows (and when
// the label's font changes) `fit` is called, for the window to give the label the
// height of WrappedHeight and make room under it. The question windows' headlines use
// it, whose room ends where the rule under them does.
void Wrap(QLabel* label, std::function<void()> fit);
bool Wraps(const QLabel* label);
// The height the label needs to show its text whole in its width, never less than
// designHeight (the height of one line at the window's design).
int WrappedHeight(const QLabel* label, int designHeight);
// The text such a label draws: its text() as given, except that a closing mark after a
// blank (" !", " ?") stays on the line of the word before it. Callers and the label's
// text() keep the text as it was set.
QString Shown(const QLabel* label);
}  // namespace ShownLine
