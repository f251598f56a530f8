#include "pages/MailingPrint.h"

#include "contentwindows/WPrintMailing.h"
#include "dialogs/PrinterChoice.h"
#include "healthreport/HealthPrinting.h"
#include "widgets/Controls.h"

#include <QPrinter>
#include <QTextDocument>

namespace MailingPrint {

Outcome Print(TextArea* textBody, TextArea* htmlBody, QWidget* parent, const QString& appendix) {
    const QString text = textBody->toPlainText();
    const QString html = htmlBody->toPlainText();
    QString choice = text.isEmpty() ? QStringLiteral("HTML") : QStringLiteral("Text");
    if (!text.isEmpty() && !html.isEmpty()) {
        choice = WPrintMailing::instance()->ShowMe(parent);
        // Cancel, or the window ended unanswered by a quit without questions.
        if (choice == u"2" || choice.isEmpty()) return Outcome::ChoiceCancelled;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog in a window of its own; its note within parent's window.
    if (!PrinterChoice::Ask(printer, nullptr, parent)) return Outcome::PrinterCancelled;
    // The HTML body is printed as its source.
    TextArea* area = choice == u"HTML" ? htmlBody : textBody;
    QTextDocument document;
    document.setDefaultFont(area->font());
    document.setPlainText(area->toPlainText() + appendix);
    HealthPrinting::PrintStyledText(document, &printer);
    return Outcome::Printed;
}

}  // namespace MailingPrint
