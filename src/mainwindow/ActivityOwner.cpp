#include "mainwindow/ActivityOwner.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "mainwindow/WMain.h"
#include "mainwindow/BackgroundWatch.h"
#include "windowing/ControlTable.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
// What the user works with in the main window, in screen coordinates: its title bar,
// the entries of its menu bar, the toolbar's buttons and the controls of the page shown,
// each placed by the page's table, without the frames and boxes that only hold others
// and the separator lines; a tab panel by its tabs and the controls of the tab shown. A
// list, a text area, a label and the title bar still serve when a part of them is
// hidden. Nothing while the window is not on screen.
QList<ClearPlace::Control> ControlsOnScreen(const WMain* window) {
    QList<ClearPlace::Control> controls;
    if (!window->isVisible() || window->isMinimized()) return controls;
    const auto add = [&controls](const QWidget* control) {
        if (!control->isVisible()) return;
        const bool partlyHideable = qobject_cast<const QAbstractScrollArea*>(control) || qobject_cast<const QLabel*>(control);
        controls.append({QRect(control->mapToGlobal(QPoint(0, 0)), control->size()), partlyHideable});
    };
    const QRect frame = window->frameGeometry();
    if (const int titleBar = window->geometry().top() - frame.top(); titleBar > 0)
        controls.append({QRect(frame.topLeft(), QSize(frame.width(), titleBar)), true});
    const QMenuBar* menus = window->menuBar();
    for (QAction* menu : menus->actions())
        if (menu->isVisible() && !menus->actionGeometry(menu).isEmpty())
            controls.append({menus->actionGeometry(menu).translated(menus->mapToGlobal(QPoint(0, 0))), false});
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

// Keeps a main window's activity windows out of the way of what lies under them: each of
// them moves clear of the controls now on screen (WThreadInformation::KeepClear) once the
// page shown has changed, as soon as the page's own setup after the switch is through;
// and once the main window, resized or moved, has come to rest (while the user drags it,
// the windows would hop along with every step).
class ActivityPlaceKeeper : public QObject {
public:
    explicit ActivityPlaceKeeper(WMain* window) : QObject(window), m_window(window) {
        m_rest.setSingleShot(true);
        m_rest.setInterval(kRestMs);
        connect(&m_rest, &QTimer::timeout, this, &ActivityPlaceKeeper::KeepClear);
        window->installEventFilter(this);
        connect(window->ui().PPContents, &QStackedWidget::currentChanged, this,
                [this] { QTimer::singleShot(0, this, &ActivityPlaceKeeper::KeepClear); });
    }

    static void Follow(WMain* window) {
        for (QObject* child : window->children())
            if (dynamic_cast<ActivityPlaceKeeper*>(child)) return;
        new ActivityPlaceKeeper(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) m_rest.start();
        return false;
    }

private:
    // How long the main window stands still before its activity windows follow a resize or move.
    static constexpr int kRestMs = 300;

    void KeepClear() {
        for (WThreadInformation* activity : m_window->findChildren<WThreadInformation*>(Qt::FindDirectChildrenOnly))
            activity->KeepClear();
    }

    WMain* m_window;
    QTimer m_rest;
};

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
    links.ControlsOnScreen = [main] { return main ? ControlsOnScreen(main) : QList<ClearPlace::Control>(); };
    return links;
}

namespace {
// The links of one activity window: what it leaves uncovered are the main window's
// controls and the main window's other activity windows, so that the windows of tasks
// that run side by side do not hide one another.
ActivityLinks LinksOf(WMain* window, const std::shared_ptr<QPointer<WThreadInformation>>& self) {
    ActivityLinks links = Links(window);
    QPointer<WMain> main(window);
    links.ControlsOnScreen = [main, self] {
        if (!main) return QList<ClearPlace::Control>();
        QList<ClearPlace::Control> controls = ControlsOnScreen(main);
        for (const WThreadInformation* other : main->findChildren<WThreadInformation*>(Qt::FindDirectChildrenOnly))
            if (other != self->data() && other->isVisible()) controls.append({other->frameGeometry(), false, true});
        return controls;
    };
    return links;
}
}  // namespace

WThreadInformation* Open(WMain* window, const QString& taskType, const QString& taskTitleText) {
    ActivityPlaceKeeper::Follow(window);
    BackgroundWatch* watch = window->Watch();
    // Imports and exports follow one another, one at a time, each ended before the next
    // begins: the window of the one before goes as the next one's opens, or they pile up.
    if (taskType == ActivityTaskType::DataExchange && watch->WThreadDataExchangeInfo &&
        watch->WThreadDataExchangeInfo->Ended())
        watch->WThreadDataExchangeInfo->close();
    const auto self = std::make_shared<QPointer<WThreadInformation>>();
    auto* activity = new WThreadInformation(LinksOf(window, self), window);
    *self = activity;
    if (taskType == ActivityTaskType::SendMailing) watch->WThreadSendMailingInfo = activity;
    else if (taskType == ActivityTaskType::SelfService) watch->WThreadSelfServiceInfo = activity;
    else if (taskType == ActivityTaskType::DataExchange) watch->WThreadDataExchangeInfo = activity;
    else if (taskType == ActivityTaskType::QueueSpecialMails) watch->WThreadQueueSpecialMailsInfo = activity;
    activity->ShowMe(taskType);
    activity->SetTaskTitle(taskTitleText);
    return activity;
}
}  // namespace ActivityOwner
