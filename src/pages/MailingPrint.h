#pragma once
// Prints a mailing's body the way the scheduler, template and archive pages do: with both
// a text and an HTML body the user picks one first, then the print dialog sets the printer
// up. A composed copy is printed, so the page's text areas keep their text.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class TextArea;

namespace MailingPrint {

// Sets the printer up; false when cancelled. Tests install their own.
using PrinterChooser = std::function<bool(QPrinter& printer)>;
void SetPrinterChooser(PrinterChooser chooser);

enum class Outcome {
    ChoiceCancelled,  // the body choice was cancelled: nothing printed
    PrinterCancelled, // the print dialog was cancelled: nothing printed
    Printed,
};

// Prints the chosen body in its area's font, followed by appendix. parent is the window
// the body choice is shown within.
Outcome Print(TextArea* textBody, TextArea* htmlBody, QWidget* parent, const QString& appendix = QString());

}  // namespace MailingPrint
