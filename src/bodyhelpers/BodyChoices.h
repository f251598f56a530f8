#pragma once
// The one seam through which the HTML body helpers ask the platform for a file (their
// colours come from the shared colour picker). Tests install their own answer; an empty
// chooser restores the platform's.
#include <QString>
#include <functional>

class QWidget;

namespace BodyChoices {
// parent, initial folder, name filter -> the chosen file (empty when cancelled).
using FileChooser = std::function<QString(QWidget*, const QString&, const QString&)>;

void SetFileChooser(FileChooser chooser);

// An HTML file, chosen in the open-file dialog (modal within parent) starting in
// folder, with the "Open file..." and "Cancel" buttons.
QString ChooseHtmlFile(QWidget* parent, const QString& folder, const QString& filter);
}  // namespace BodyChoices
