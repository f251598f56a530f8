// What the quit sequence sees of the main window: its background activities and the
// unsaved input of its pages.
#include "app/MainWindowActivities.h"

#include "activity/ActivityLinks.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/WMain.h"
#include "pages/RecordPages.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "texts/SayProject.h"

namespace {
// Asks a running task to stop as its activity window's Cancel does.
std::function<void()> CancelAs(const QString& taskType) {
    return [taskType] {
        if (const WMain* window = WMain::openWindow()) RequestTaskCancellation(ActivityOwner::Links(window), taskType);
    };
}

// The lists page, while a saved change of it is still written over the members in steps.
MailingListsPage* ChangingLists() {
    const WMain* window = WMain::openWindow();
    MailingListsPage* page = window ? window->PageObject<MailingListsPage>() : nullptr;
    return page && page->ChangeUnderWay() ? page : nullptr;
}

bool Busy(BackgroundObjects::Activity activity) {
    const WMain* window = WMain::openWindow();
    if (!window) return false;
    if (BackgroundObjects::IsRunning(window, activity)) return true;
    // The self-service run also counts while its watch timer runs (until the run's end
    // handling is done).
    return activity == BackgroundObjects::Activity::SelfService && window->TimerThreadSelfService()->isActive();
}
}  // namespace

void RegisterMainWindowActivities(Application* app) {
    app->SetActivityProvider([] {
        using A = BackgroundObjects::Activity;
        // In the order in which the question lists them.
        return QList<Application::Activity>{
            {[] { return Busy(A::SelfService); }, CancelAs(ActivityTaskType::SelfService), 5000,
             SayProject::ThreadRunningSelfService()},
            {[] { return Busy(A::SendMailing); }, CancelAs(ActivityTaskType::SendMailing), 10000,
             SayProject::ThreadRunningMailings()},
            {[] { return Busy(A::DataExchange); }, CancelAs(ActivityTaskType::DataExchange), 5000,
             SayProject::ThreadRunningDataExchange()},
            // A saved change of a list still on its way over the members: aborting it takes
            // it back at once (nothing to wait for), and its line says so.
            {[] { return ChangingLists() != nullptr; },
             [] {
                 if (MailingListsPage* page = ChangingLists()) page->StopChangeUnderWay();
             },
             0, ChangingLists() ? ChangingLists()->ChangeUnderWayLine() : QString()},
        };
    });
    app->SetUnsavedInputProvider([] {
        const WMain* window = WMain::openWindow();
        if (!window) return Dictionary();
        Dictionary status = window->DBStatus;
        // The form of a list whose saved change is under way holds nothing unsaved (it takes
        // no edits meanwhile): the change is a running task, asked about as one.
        if (ChangingLists()) status.insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists), false);
        return status;
    });
    app->SetWaitingCommandsProvider([] {
        QList<Application::WaitingCommand> waiting;
        const WMain* window = WMain::openWindow();
        // The pages are numbered from 1; past the last there is none.
        for (int number = 1; window && window->PageObject(number); ++number) {
            const auto* page = qobject_cast<const RecordPage*>(window->PageObject(number));
            if (!page) continue;
            const int saves = page->SavesWaiting();
            for (int command = 0; command < page->CommandsWaiting(); ++command)
                waiting.append({page->UnsavedFlag(), page->PageName(), command < saves});
        }
        return waiting;
    });
}
