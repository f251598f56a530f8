#pragma once
// The one seam through which the data exchange page asks for the file of an import or
// an export. Tests install their own chooser; an empty chooser restores the platform's
// open-file and save-file dialogs.
#include <QString>
#include <functional>

class QWidget;

namespace DataExchangeFiles {
// parent, save (true: a save-file dialog), starting folder, name filter -> the chosen
// file (empty when cancelled).
using Chooser = std::function<QString(QWidget*, bool, const QString&, const QString&)>;
void SetChooser(Chooser chooser);

// The chosen file, through the installed chooser or the platform's dialog (modal within
// parent, starting in folder, offering the filter's types, no title and no suggested name).
QString Choose(QWidget* parent, bool save, const QString& folder, const QString& filter);
}  // namespace DataExchangeFiles
