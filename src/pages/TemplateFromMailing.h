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

#include <functional>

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

// Stores the template: written now and committed by a worker (AsideCommit, kept by owner:
// an owner that goes meanwhile keeps what was written). Once the commit is on the disk,
// window's pages are refreshed and templates refilled (window is the main window,
// templates the mailings page's template pop-up; either may be null) and ended is told,
// on this thread, the template's label; when it could not be stored, "FALSE" (nothing is
// refreshed then), also before the call returns when the write failed at once.
void CreateTemplateFromMailing(const Source& source, QObject* window, PopupMenu* templates, QObject* owner,
                               std::function<void(const QString& label)> ended);
// The refresh after a template was stored: window's pages reloaded, the template pop-up
// refilled with nothing chosen (either may be null).
void TakeInNewTemplate(QObject* window, PopupMenu* templates);

}  // namespace TemplateFromMailing
