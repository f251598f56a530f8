#pragma once
// Storing a mailing as a new template: the mailing being composed, an archived or a
// scheduled mailing, or the one in the scheduled-mailing editor. The template gets the
// first free label "Mailing" + at least four digits, the mailing's subject and bodies and
// the packed attachments of its work folder; then the templates and scheduler pages are
// reloaded (keeping their unsaved edits) and the mailings page's template pop-up is
// refilled with nothing chosen.
#include "pages/mailings/MailingsPageControls.h"
#include "widgets/Controls.h"

#include <QString>

namespace TemplateFromMailing {

struct Source {
    Label* status = nullptr;  // where the notice shows
    QString notice;
    QString subject, bodyText, bodyHtml;
    QString folder;  // the attachment work folder
};

// The mailing being composed on the mailings page.
Source ComposedSource(const MailingsPageControls& mailings);
// The stored subject and bodies of the archived mailing selected in records (the archive
// page's list); status is where the notice shows. A failed read is logged and leaves the
// texts empty.
Source ArchivedSource(Label* status, Listbox* records);

// Stores the template and returns its label, or "FALSE" when it could not be stored
// (nothing is refreshed then). window is the main window, whose pages are refreshed, and
// templates the mailings page's template pop-up (either may be null).
QString CreateTemplateFromMailing(const Source& source, QObject* window, PopupMenu* templates);
// The refresh after a template was stored: window's pages reloaded, the template pop-up
// refilled with nothing chosen (either may be null).
void TakeInNewTemplate(QObject* window, PopupMenu* templates);

}  // namespace TemplateFromMailing
