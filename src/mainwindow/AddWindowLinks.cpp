#include "mainwindow/AddWindowLinks.h"

#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "mainwindow/SpecialMailsStarter.h"
#include "mainwindow/WMain.h"
#include "pages/PageServices.h"
#include "pages/RecordPages.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/RecordQueries.h"
#include "settings/AppState.h"

namespace AddWindowLinks {
void Install(WMain* window) {
    WAddUserProfile::SetRowAdder([window](const RecordQueries::ProfileRow& row) {
        window->PageObject<UserProfilesPage>()->AddProfileRow(row);
        // The filter has something to filter now.
        window->ui().Tab3PMFilterTarget->setEnabled(true);
        window->ui().Tab3PMFilterOperator->setEnabled(true);
    });
    WAddUserProfile::SetMailRequester([window](SpecialMailTask task, const QStringList& recipients) {
        SpecialMailsStarter::Request(window, {task, recipients, QString(), false});
    });
    WAddUserProfile::SetLanguageSuggester([window]() -> QString {
        // The mailing being composed, else the last mailing of the archive.
        const PopupMenu* composing = window->ui().Tab2PMMailingLanguage;
        if (composing && composing->currentIndex() >= 0) return composing->currentText();
        return App().DBMailArchive
            .SelectValue(QStringLiteral("SELECT Language FROM Archive ORDER BY AdditionDate DESC, rowid DESC LIMIT 1"))
            .toString();
    });
    // The same work that keeps the profile page's Save from writing profiles.
    WAddUserProfile::SetBusyTest([] { return PageServices::Busy(BusyScope::RecordWrites); });
    WAddList::SetListAdder([window](const QString& label, const QString& description) {
        window->PageObject<MailingListsPage>()->AddListRow(label, description);
        // No profile carries the new list yet: the profile page keeps its rows.
        window->RefreshTabs({.scheduler = true, .dataExchange = true, .userProfileChoices = true});
        // The mailing being composed keeps the list it targets.
        PopupMenu* targets = window->ui().Tab2PMMailingList;
        const QString chosen = targets->currentIndex() >= 0 ? targets->currentText() : QString();
        QStringList labels;
        QString error;
        if (RecordQueries::LoadLabels(App().DBMailingLists, QStringLiteral("Lists"), labels, &error))
            RecordPages::FillPopup(targets, labels, chosen);
        else
            RecordPages::LogFailure(QStringLiteral("Add list: target lists"), error);
    });
}

void Remove() {
    WAddUserProfile::SetRowAdder({});
    WAddUserProfile::SetMailRequester({});
    WAddUserProfile::SetLanguageSuggester({});
    WAddUserProfile::SetBusyTest({});
    WAddList::SetListAdder({});
}
}  // namespace AddWindowLinks
