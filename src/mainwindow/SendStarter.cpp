#include "mainwindow/SendStarter.h"

#include "activity/WThreadInformation.h"
#include "mainwindow/WMain.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"

#include <QTimer>

namespace SendStarter {
Outcome Start(WMain* window, const SendRequest& request, QWidget* askedFrom) {
    if (BusyTest::IsBusy(window, BusyScope::AllTasks)) return Outcome::Busy;
    const bool preview = request.source == SendSource::Preview;
    WThreadInformation* activity =
        ActivityOwner::Open(window, ActivityTaskType::SendMailing,
                            preview ? WThreadInformation::SayTitleSendMailingPreview()
                                    : WThreadInformation::SayTitleSendMailing());
    activity->KeepAbove(askedFrom);
    SendEngine* engine = window->SendMailingEngine();
    QTimer* timer = window->TimerThreadSendMailing();
    BackgroundTimer::SetMode(timer, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(timer, true);
    if (engine->Begin(request)) window->ThreadSendMailing()->Run();
    return Outcome::Started;
}

bool FormHoldsSentMailing(const WMain* window, const SendRequest& sent) {
    const WMainControls& ui = window->ui();
    if (!ui.Tab2TFSubject || !ui.Tab2TAMessageBodyText || !ui.Tab2TAMessageBodyHTML) return false;
    // The bodies as the form would store them: the request took them that way, so a text
    // loaded as stored (CR LF line ends, no-break spaces) compares equal as long as it is
    // unchanged, where the text as shown would not.
    if (ui.Tab2TFSubject->text() != sent.subject || ui.Tab2TAMessageBodyText->Text() != sent.bodyText ||
        ui.Tab2TAMessageBodyHTML->Text() != sent.bodyHtml)
        return false;
    if (ui.Tab2PMMailingList && ui.Tab2PMMailingList->currentText() != sent.targetList) return false;
    if (ui.Tab2PMMailingLanguage && ui.Tab2PMMailingLanguage->currentText() != sent.language) return false;
    // The staged files are compared with the copy the run sent.
    const auto staged = PackedAttachments::FolderFiles(sent.attachmentFolder);
    const auto active = PackedAttachments::FolderFiles(Paths::Workspace() + QStringLiteral("/ActiveMailing/Attachments"));
    if (staged.size() != active.size()) return false;
    for (qsizetype i = 0; i < staged.size(); ++i)
        if (staged.at(i).name != active.at(i).name || staged.at(i).size != active.at(i).size) return false;
    return true;
}
}  // namespace SendStarter
