#include "dialogs/PrinterChoice.h"

#include "dialogs/OwnFileNote.h"

#include <QPrintDialog>
#include <QPrinter>

namespace PrinterChoice {
namespace {
Chooser& Installed() {
    static Chooser chooser;
    return chooser;
}
}  // namespace

void SetChooser(Chooser chooser) { Installed() = std::move(chooser); }

bool Ask(QPrinter& printer, QWidget* dialogParent, QWidget* window) {
    if (const Chooser& chooser = Installed()) {
        if (!chooser(printer)) return false;
    } else {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // Any file name makes the printer write a file, a PDF or the printer's own language.
    return OwnFileNote::Accepts(window, printer.outputFileName());
}
}  // namespace PrinterChoice
