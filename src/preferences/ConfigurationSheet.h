#pragma once
// The windowed side of the settings store: the configuration sheet printed or saved
// as a text file, and the export and import of the settings file. Each operation
// attaches its dialogs to the given window (the preferences window).
#include <QString>

class QPrinter;
class QWidget;

// Shows the print dialog and prints the sheet of the stored settings. Always true,
// also when the dialog was cancelled (nothing is printed then).
bool PrintConfigurationSheet(QWidget* parent);
// The same for a sheet already made (the preferences window prints the text it has put
// into its hidden text area).
bool PrintConfigurationSheet(QWidget* parent, const QString& sheet);
// Lays the text out in "Courier New" at 10 points, 520 points wide, and prints it in
// blocks of at most 760 points high at 20, 20, one per page, never cutting a line.
// Returns the number of pages printed (0 when the printer cannot be drawn on).
int PrintConfigurationText(QPrinter& printer, const QString& text);

// Asks for a file and writes the sheet to it. True when the sheet was written;
// false when the dialog was cancelled or the file could not be written (then a note says so).
bool SaveConfigurationSheet(QWidget* parent);

// Asks for a target and copies the settings file there. True when the copy succeeded;
// false when cancelled or the copy failed (then a note says so).
bool ExportConfiguration(QWidget* parent);

// Asks for a settings file, checks it, puts it in place of the settings file and loads
// it. True only when all of that succeeded; a refused file gets a note.
bool ImportConfiguration(QWidget* parent);

// The open or save dialog of these operations: starts in the last-used folder and
// suggests a name. Empty when cancelled, and for a save onto one of the program's own
// files, which a note refuses (dialogs/OwnFileNote).
QString ChooseConfigurationFile(QWidget* parent, bool save, const QString& title, const QString& suggestedName,
                                const QString& nameFilter);
