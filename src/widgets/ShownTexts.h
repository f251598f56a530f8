#pragma once
// How controls show texts that would otherwise come out spoiled: a caption's doubled
// ampersand on a label, and a pop-up menu's entry wider than its closed box.
#include <QString>

class QComboBox;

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
