#pragma once
// The print dialog of every print of the program. A printer that prints to a file (the
// dialog's "print to file", a PDF) may not print onto one of the program's own files
// (platform/OwnFiles): printing replaces the file in place, a live data file among them,
// so such a file is refused with the note of every save (dialogs/OwnFileNote), and
// nothing is printed.
#include <functional>

class QPrinter;
class QWidget;

namespace PrinterChoice {
// Sets the printer up; false when cancelled. Tests install their own in place of the
// print dialog; an empty one gives the dialog back.
using Chooser = std::function<bool(QPrinter& printer)>;
void SetChooser(Chooser chooser);

// Sets printer up with the print dialog, shown within dialogParent (none: a window of
// its own). False when it was cancelled, or when the printer would print to one of the
// program's own files, which the note, modal within window, has then said.
bool Ask(QPrinter& printer, QWidget* dialogParent, QWidget* window);
}  // namespace PrinterChoice
