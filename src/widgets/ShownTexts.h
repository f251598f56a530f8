#pragma once
// How controls show texts that would otherwise come out spoiled: a caption's doubled
// ampersand on a label, a pop-up menu's entry wider than its closed box, and a one-line
// label's text wider than the label.
#include <QString>

class QComboBox;
class QLabel;

// The text a label shows for a caption: in captions a doubled ampersand stands for one
// ("drag && drop"), and a label gives "&" no meaning of its own.
QString LabelCaption(QString caption);

namespace ClosedEntry {
// From now on the closed box shows an entry too wide for it shortened with "…", and
// keeps the whole entry as its tool tip; the open list shows every entry whole. The
// window applier does this for every pop-up menu of a control table.
void Elide(QComboBox* box);
// The text the closed box shows (its entry, shortened to the room the box gives it).
QString Shown(const QComboBox* box);
}  // namespace ClosedEntry

namespace ShownLine {
// From now on the one-line label shows a text too wide for it shortened with "…" and
// keeps the whole text as its tool tip; its text() stays whole. The question windows'
// headlines use it, whose room ends where the rule under them does.
void Elide(QLabel* label);
bool Elides(const QLabel* label);
// The text the label shows (its text, shortened to the label's room).
QString Shown(const QLabel* label);
}  // namespace ShownLine
