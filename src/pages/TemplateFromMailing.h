#pragma once
// Storing a mailing as a new template: the mailing being composed, an archived or a
// scheduled mailing, or the one in the scheduled-mailing editor. The template gets the
// first free label "Mailing" + at least four digits, the mailing's subject and bodies and
// the packed attachments of its work folder; then the templates and scheduler pages are
// reloaded (keeping their unsaved edits) and the mailings page's template pop-up is
// refilled with nothing chosen.
#include "platform/gui/ControlTable.h"
#include "widgets/Controls.h"

#include <QString>

namespace TemplateFromMailing {

struct Source {
    Label* status = nullptr;  // where the notice shows
    QString notice;
    QString subject, bodyText, bodyHtml;
    QString folder;  // the attachment work folder
};

// The source of a page of the main window ("WMain.TabMailing", "WMain.TabArchive",
// "WMain.TabScheduler"), read from its controls and, for the archive and scheduler,
// from the stored record of the selected row. False for another name.
bool PageSource(const QString& source, ControlRegistry& controls, Source& out);

// Stores the template and returns its label, or "FALSE" when it could not be stored
// (nothing is refreshed then). window is the main window, whose pages are refreshed.
QString CreateTemplateFromMailing(const Source& source, QObject* window, ControlRegistry& controls);
// The refresh after a template was stored: window's pages reloaded, the template pop-up
// among controls refilled (either may hold none).
void TakeInNewTemplate(QObject* window, ControlRegistry& controls);

}  // namespace TemplateFromMailing
