#pragma once
// Loading a stored mailing (an archived one, later a scheduled one) into the mailings
// page as a new mailing. Nothing is sent and the source record is not changed.
#include "pages/Page.h"
#include "pages/mailings/MailingsPageControls.h"
#include "database/Database.h"

#include <QList>
#include <QString>

namespace MailingLoad {

// What the mailings page receives. The caller has read the record (and unpacked its
// own attachments into attachmentFolder) before anything of the page is changed.
struct Mailing {
    QString subject, bodyText, bodyHtml;
    QString targetList, language;
    QString attachmentFolder;  // every file is copied; "_"/"." names are not listed
};

// The mailing a stored row holds (an archive's or a scheduled mailing's: Subject, the two
// bodies, TargetList, Language), its files in attachmentFolder.
Mailing OfRecord(const DatabaseRow& record, const QString& attachmentFolder);

// Fills the mailings page: its attachment list and attachment folder emptied, the form
// reset (MainPage::Mailings among the window's pages), the unsaved flag false,
// subject and bodies set (the page's own change handling then judges them), the files
// copied and listed, list and language chosen when they still exist and their
// recipients counted (no count when either is missing), the sign and buttons decided,
// the reset button enabled, and the window switched to the mailings page.
void LoadAsNewMailing(const MailingsPageControls& ui, const QList<Page*>& pages, Dictionary& dbStatus,
                      const Mailing& mailing);

}  // namespace MailingLoad
