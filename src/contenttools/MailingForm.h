#pragma once
// The five forms that compose a mailing in a message editor panel: the main window's
// Mailings, Templates and Scheduler pages, the template editor and the scheduled-mailing
// editor. The HTML body helpers reach a form's format bar and HTML body by it
// (bodyhelpers/BodyBlocks), and the HTML mailing editor hands its result back to the form
// that opened it by it (htmleditorwindows/MailingTargets): a form that does not exist does
// not compile.
#include <QString>

enum class MailingForm { MailingsPage, TemplatesPage, SchedulerPage, TemplateEditor, ScheduledMailingEditor };

namespace MailingForms {
// The form's name as an opener of the HTML mailing editor, which log lines about the form
// carry: "WMain.Tab2", "WMain.Tab7", "WMain.Tab8", "WAddTemplate", "WAddScheduledMailing".
inline QString OpenerName(MailingForm form) {
    switch (form) {
    case MailingForm::MailingsPage: return QStringLiteral("WMain.Tab2");
    case MailingForm::TemplatesPage: return QStringLiteral("WMain.Tab7");
    case MailingForm::SchedulerPage: return QStringLiteral("WMain.Tab8");
    case MailingForm::TemplateEditor: return QStringLiteral("WAddTemplate");
    case MailingForm::ScheduledMailingEditor: return QStringLiteral("WAddScheduledMailing");
    }
    return QString();
}
}  // namespace MailingForms
