/*
 * Runs the preview and link tasks on a copy of a form's values, so neither touches the page it
 * came from. Each task first passes its checks, and a failed check shows its own dialogue before
 * the task gives up. SendPreview then hands a request to PageServices::StartSend and translates
 * its answer; CheckLinks collects the links and passes them to the validator window.
 */
#include "pages/MailingTasks.h"

#include "contenttools/MailingLinks.h"
#include "contentwindows/WValidateLinks.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/PageServices.h"
#include "sending/SendEngine.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

namespace MailingTasks {
bool MailSettingsComplete() {
    const QStringList missing = WFeatureRequiresConfiguration::MissingOf(
        {QStringLiteral("SystemMailAccountAddress"), QStringLiteral("SMTPServerAddress"), QStringLiteral("SMTPPort"),
         QStringLiteral("SMTPUserName"), QStringLiteral("SMTPPassword"), QStringLiteral("AdminEMailAddress")});
    if (missing.isEmpty()) return true;
    WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, missing);
    return false;
}

bool NetworkUsable(QWidget* owner) {
    // Only the result 1 counts as connected; any other value brings up the notice.
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck)) == 1)
        return true;
    WGenericOneButtonDialogue::instance()->ShowMe(owner, SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
                                                  SayProject::WindowNotificationDisconnectedFromNetworkMessage(),
                                                  Say1::Okay());
    return false;
}

void ShowBusyNotice(QWidget* owner) {
    WGenericOneButtonDialogue::instance()->ShowMe(owner, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                  SayProject::WindowNotificationOtherTaskRunningMessage(), Say1::Okay());
}

Outcome SendPreview(const MailingSourceForm& form) {
    // The order decides which notice appears: with a setting missing, the network is not tested,
    // so the user gets one notice at a time.
    if (!MailSettingsComplete() || !NetworkUsable(form.owner)) return Outcome::Refused;
    // An empty extraBusy is skipped, as calling an empty std::function would throw. It is asked
    // before the starter, so a form with work of its own never reaches StartSend.
    if (form.extraBusy && form.extraBusy()) {
        ShowBusyNotice(form.owner);
        return Outcome::Refused;
    }
    SendRequest request;
    request.source = SendSource::Preview;
    request.subject = form.subject;
    request.bodyText = form.bodyText;
    request.bodyHtml = form.bodyHtml;
    request.hasHtml = form.hasHtml;
    request.attachmentFolder = form.attachmentFolder;
    switch (PageServices::StartSend(request, form.owner)) {
    case PageServices::SendStart::Started:
        return Outcome::Started;
    case PageServices::SendStart::Busy:
        ShowBusyNotice(form.owner);
        return Outcome::Refused;
    // No notice is shown here, unlike for Busy; the caller learns of it through Outcome::Failed.
    case PageServices::SendStart::Failed:
        break;
    }
    return Outcome::Failed;
}

// An empty result has two causes, no usable network or no links in either body; the user has seen
// a notice in both cases, so a caller need not add one.
QStringList CheckLinks(const MailingSourceForm& form) {
    if (!NetworkUsable(form.owner)) return {};
    const QStringList links = MailingLinks::Collect(form.bodyText, form.bodyHtml);
    if (links.isEmpty()) {
        WGenericOneButtonDialogue::instance()->ShowMe(form.owner, SayProject::WindowNotificationLinkValidationHeadline(),
                                                      SayProject::WindowNotificationNoLinksFoundMessage(), Say1::Okay());
        return {};
    }
    WValidateLinks::instance()->ShowMe(links);
    return links;
}
}  // namespace MailingTasks
