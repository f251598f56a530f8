#pragma once
// The one seam through which the HTML body helpers ask the platform for a file or a
// colour. Tests install their own answers; an empty chooser restores the platform's.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace BodyChoices {
// parent, initial folder, name filter -> the chosen file (empty when cancelled).
using FileChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
// parent -> the picked colour (nothing when cancelled).
using ColourChooser = std::function<std::optional<QColor>(QWidget*)>;

void SetFileChooser(FileChooser chooser);
void SetColourChooser(ColourChooser chooser);

// An HTML file, chosen in the open-file dialog (modal within parent) starting in
// folder, with the "Open file..." and "Cancel" buttons.
QString ChooseHtmlFile(QWidget* parent, const QString& folder, const QString& filter);
// A colour from the colour picker, opening at black.
std::optional<QColor> ChooseColour(QWidget* parent);
}  // namespace BodyChoices
