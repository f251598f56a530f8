#include "pages/MailingPrint.h"

#include "contentwindows/WPrintMailing.h"
#include "healthreport/HealthPrinting.h"
#include "widgets/Controls.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace MailingPrint {
namespace {
PrinterChooser& PrinterSlot() {
    static PrinterChooser chooser = [](QPrinter& printer) {
        QPrintDialog dialog(&printer, nullptr);
        return dialog.exec() == QDialog::Accepted;
    };
    return chooser;
}
}  // namespace

void SetPrinterChooser(PrinterChooser chooser) { PrinterSlot() = std::move(chooser); }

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
    if (!PrinterSlot()(printer)) return Outcome::PrinterCancelled;
    // The HTML body is printed as its source.
    TextArea* area = choice == u"HTML" ? htmlBody : textBody;
    QTextDocument document;
    document.setDefaultFont(area->font());
    document.setPlainText(area->toPlainText() + appendix);
    HealthPrinting::PrintStyledText(document, &printer);
    return Outcome::Printed;
}

}  // namespace MailingPrint
