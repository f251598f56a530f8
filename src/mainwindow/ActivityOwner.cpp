#include "mainwindow/ActivityOwner.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "mainwindow/WMain.h"
#include "mainwindow/BackgroundWatch.h"
#include "platform/gui/ControlTable.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QGroupBox>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
// What the user works with in the main window, in screen coordinates: the toolbar's
// buttons and the controls of the page shown, each placed by the page's table, without
// the frames and boxes that only hold others and the separator lines; a tab panel by its
// tabs and the controls of the tab shown. Nothing while the window is not on screen.
QList<QRect> ControlsOnScreen(const WMain* window) {
    QList<QRect> controls;
    if (!window->isVisible() || window->isMinimized()) return controls;
    const auto add = [&controls](const QWidget* control) {
        if (control->isVisible()) controls.append(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    };
    for (const QToolButton* button : window->TBWMain()->findChildren<QToolButton*>()) add(button);
    const QWidget* page = window->ui().PPContents->currentWidget();
    if (!page) return controls;
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        if (!ControlTable::DesignRect(control).isValid()) continue;
        if (auto* tabs = qobject_cast<const QTabWidget*>(control)) {
            add(tabs->tabBar());
            continue;
        }
        if (qobject_cast<const QGroupBox*>(control) || qobject_cast<const QStackedWidget*>(control) ||
            qobject_cast<const Rectangle*>(control) || qobject_cast<const MyStaticBasisTools::MyLine*>(control))
            continue;
        add(control);
    }
    return controls;
}

// Marks a task's current run as cancelled; false when no run is there.
template <typename Progress>
bool MarkCancelled(Progress* run) {
    if (run) run->cancellationRequested = true;
    return run != nullptr;
}
}  // namespace

namespace ActivityOwner {
ActivityLinks Links(const WMain* window) {
    // The links may be asked while the main window is being destroyed with its windows.
    QPointer<const WMain> main(window);
    ActivityLinks links;
    links.CancelRun = [main](const QString& taskType) {
        if (!main) return false;
        if (taskType == ActivityTaskType::SendMailing) return MarkCancelled(main->SendMailingEngine()->Progress.get());
        if (taskType == ActivityTaskType::SelfService) return MarkCancelled(main->SelfServiceEngine()->Progress.get());
        if (taskType == ActivityTaskType::DataExchange) return MarkCancelled(main->DataExchangeEngine()->Progress.get());
        if (taskType == ActivityTaskType::QueueSpecialMails) {
            SpecialMailJob* job = main->SpecialMailsEngine()->Current.get();
            return MarkCancelled(job ? &job->progress : nullptr);
        }
        return false;
    };
    links.SelfServiceState = [main]() -> std::optional<SelfServiceRunState> {
        const SelfServiceProgress* run = main ? main->SelfServiceEngine()->Progress.get() : nullptr;
        if (!run) return std::nullopt;
        return SelfServiceRunState{run->request.automatic, run->status == EngineStatus::Finished};
    };
    links.StopMailingSocket = [main] {
        if (main && main->SocketSendMailing()) main->SocketSendMailing()->FinishCurrentAndDisconnect();
    };
    links.ControlsOnScreen = [main] { return main ? ControlsOnScreen(main) : QList<QRect>(); };
    return links;
}

WThreadInformation* Open(WMain* window, const QString& taskType, const QString& taskTitleText) {
    auto* activity = new WThreadInformation(Links(window), window);
    BackgroundWatch* watch = window->Watch();
    if (taskType == ActivityTaskType::SendMailing) watch->WThreadSendMailingInfo = activity;
    else if (taskType == ActivityTaskType::SelfService) watch->WThreadSelfServiceInfo = activity;
    else if (taskType == ActivityTaskType::DataExchange) watch->WThreadDataExchangeInfo = activity;
    else if (taskType == ActivityTaskType::QueueSpecialMails) watch->WThreadQueueSpecialMailsInfo = activity;
    activity->ShowMe(taskType);
    activity->SetTaskTitle(taskTitleText);
    return activity;
}
}  // namespace ActivityOwner
