// What the quit sequence sees of the main window: its background activities and the
// unsaved input of its pages.
#include "app/MainWindowActivities.h"

#include "activity/ActivityLinks.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/WMain.h"
#include "pages/RecordPages.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "texts/SayProject.h"

namespace {
// How long the quit waits for a change whose commit is on its way (a change stopped before
// its commit ends at once).
constexpr int kStoringChangeMs = 10000;

// Asks a running task to stop as its activity window's Cancel does.
std::function<void()> CancelAs(const QString& taskType) {
    return [taskType] {
        if (const WMain* window = WMain::openWindow()) RequestTaskCancellation(ActivityOwner::Links(window), taskType);
    };
}

// The page P (the lists, the languages), while a change of it is still written over the
// profiles in steps.
template <class P>
P* Changing() {
    const WMain* window = WMain::openWindow();
    P* page = window ? window->PageObject<P>() : nullptr;
    return page && page->ChangeUnderWay() ? page : nullptr;
}

// That change as a running task: aborting it takes it back at once (nothing to wait for),
// and its line says so. Once its commit is on its way it is no longer offered: the quit
// waits for it to be stored.
template <class P>
Application::Activity ChangeInSteps() {
    return {[] { return Changing<P>() != nullptr; },
            [] {
                if (P* page = Changing<P>()) page->StopChangeUnderWay();
            },
            kStoringChangeMs, Changing<P>() ? Changing<P>()->ChangeUnderWayLine() : QString(),
            [] { return Changing<P>() && Changing<P>()->ChangeAbortable(); },
            [] {
                if (P* page = Changing<P>()) page->NoteQuitQuestionOutlived();
            }};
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
            ChangeInSteps<MailingListsPage>(),
            ChangeInSteps<LanguagesPage>(),
        };
    });
    app->SetUnsavedInputProvider([] {
        const WMain* window = WMain::openWindow();
        if (!window) return Dictionary();
        Dictionary status = window->DBStatus;
        // The form of a list or language whose saved change is under way holds nothing
        // unsaved (it takes no edits meanwhile): the change is a running task, asked about as one.
        if (Changing<MailingListsPage>())
            status.insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabLists), false);
        if (Changing<LanguagesPage>())
            status.insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabLanguages), false);
        return status;
    });
    app->SetWaitingCommandsProvider([] {
        QList<Application::WaitingCommand> waiting;
        const WMain* window = WMain::openWindow();
        // The pages are numbered from 1; past the last there is none.
        for (int number = 1; window && window->PageObject(number); ++number) {
            const auto* page = qobject_cast<const RecordPage*>(window->PageObject(number));
            if (!page) continue;
            // Named in the log as the window names the page, in English as the log is.
            for (const RecordFlow::Waiting& command : page->WaitingCommands())
                waiting.append({page->UnsavedFlag(), page->Caption(QStringLiteral("en")), command.key, command.save});
        }
        return waiting;
    });
}
