#pragma once
// Prints a mailing's body the way the scheduler, template and archive pages do: with both
// a text and an HTML body the user picks one first, then the print dialog sets the printer
// up. A composed copy is printed, so the page's text areas keep their text.
#include <QString>

class QWidget;
class TextArea;

namespace MailingPrint {

enum class Outcome {
    ChoiceCancelled,  // the body choice was cancelled: nothing printed
    PrinterCancelled, // the print dialog was cancelled, or its file refused: nothing printed
    Printed,
};

// Prints the chosen body in its area's font, followed by appendix. parent is the window
// the body choice is shown within.
Outcome Print(TextArea* textBody, TextArea* htmlBody, QWidget* parent, const QString& appendix = QString());

}  // namespace MailingPrint
