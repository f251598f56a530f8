#include "mainwindow/WMain.h"
#include "mainwindow/layout/LayoutTable.h"
#include "mainwindow/layout/PageLayouts.h"
#include "mainwindow/layout2/Layout2Tables.h"
#include "mainwindow/background/BackgroundObjects.h"
#include "mainwindow/background/BackgroundTimer.h"

#include "platform/gui/Anchors.h"

#include <QToolBar>
#include <QVBoxLayout>
#include <chrono>

namespace DBStatusKey {
QStringList All() {
    return {QString::fromLatin1(DBKeyFieldTabUserProfiles),    QString::fromLatin1(DBKeyFieldTabLists),
            QString::fromLatin1(DBKeyFieldTabArchive),         QString::fromLatin1(DBKeyFieldTabLanguages),
            QString::fromLatin1(DBKeyFieldTabTemplates),       QString::fromLatin1(DBKeyFieldTabScheduler),
            QString::fromLatin1(SelectedEntryTabUserProfiles), QString::fromLatin1(SelectedEntryTabLists),
            QString::fromLatin1(SelectedEntryTabArchive),      QString::fromLatin1(SelectedEntryTabLanguages),
            QString::fromLatin1(SelectedEntryTabTemplates),    QString::fromLatin1(SelectedEntryTabScheduler),
            QString::fromLatin1(UnsavedActionsTabMailing),     QString::fromLatin1(UnsavedActionsTabUserProfiles),
            QString::fromLatin1(UnsavedActionsTabLists),       QString::fromLatin1(UnsavedActionsTabLanguages),
            QString::fromLatin1(UnsavedActionsTabTemplates),   QString::fromLatin1(UnsavedActionsTabScheduler),
            QString::fromLatin1(MailingHasRecipients)};
}
}  // namespace DBStatusKey

double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
QPointer<WMain>& OpenSlot() {
    static QPointer<WMain> open;
    return open;
}
const char* kPageProperty = "ondreloPage";  // page number (1..9) of a page widget
const char* kTabProperty = "ondreloTab";    // tab number (from 1) of a tab widget
}  // namespace

WMain* WMain::instance() {
    auto& slot = OpenSlot();
    if (!slot) slot = new WMain();
    return slot.data();
}

WMain* WMain::openWindow() { return OpenSlot().data(); }

WMain::WMain() : QMainWindow(nullptr) {
    // The window's state first, then the base window's construction (layout, controls).
    DBStatus = Dictionary();
    ThreadSelfServiceSchedulerCommunication = Dictionary();
    ThreadSelfServiceSchedulerCommunication.insert(
        QStringLiteral("RunNow"), App().ConfigDetails.value(QStringLiteral("SelfServiceRunAtStartup"), true));
    ThreadSelfServiceSchedulerCommunication.insert(QStringLiteral("LastExecution"), MicrosecondClock());
    setObjectName(QStringLiteral("WMain"));
    CreateControls();
    // The self-service and data-exchange watch timers stay switched off until their task
    // starts and switches them on again.
    BackgroundTimer::SetEnabled(TimerThreadSelfService(), false);
    BackgroundTimer::SetEnabled(TimerThreadDataExchange(), false);
    Layout();
    FrameSetUp();
}

WMain::~WMain() = default;

void WMain::Layout() {
    setWindowTitle(SayTitle());
    resize(DesignSize());
}

void WMain::CreateControls() {
    _CreateControls0();
    ApplyPageLayouts(this);
    ApplyLayout2(this);  // the last creation steps' controls (layout2/)
    LayoutTable::HideUnplacedControls(this);
    _CreateControls1();
}

QStringList WMain::RosterNames() {
    QStringList names;
#define ONDR_WMAIN_NAME(Class, Name, Container) names << QStringLiteral(#Name);
    ONDR_WMAIN_ROSTER(ONDR_WMAIN_NAME)
#undef ONDR_WMAIN_NAME
    return names;
}

void WMain::_CreateControls0() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("WMainContents"));
    setCentralWidget(central);
    central->resize(DesignSize());
#define ONDR_WMAIN_CREATE(Class, Name, Container) \
    AddControl(new Class(nullptr), QStringLiteral(#Name), QStringLiteral(Container));
    ONDR_WMAIN_ROSTER(ONDR_WMAIN_CREATE)
#undef ONDR_WMAIN_CREATE
}

void WMain::_CreateControls1() {
    BackgroundObjects::Create(this);  // threads, timers, mail sockets (background/)
    m_toolbar = new ToolbarMain(this);
    m_toolbar->setObjectName(QStringLiteral("TBWMain"));
    m_toolbar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_registry.insert(QStringLiteral("TBWMain"), m_toolbar);
}

void WMain::AddTimer(const char* name, int periodMs) {
    // Made switched off; the task that owns a timer starts it.
    auto* timer = new QTimer(this);
    timer->setInterval(periodMs);
    Register(QString::fromLatin1(name), timer);
}

void WMain::AddThread(const char* name) {
    Register(QString::fromLatin1(name), new CooperativeThread(QString::fromLatin1(name), this));
}

void WMain::Register(const QString& name, QObject* object) {
    object->setObjectName(name);
    m_registry.insert(name, object);
}

void WMain::AddControl(QWidget* control, const QString& name, const QString& container) {
    QWidget* parent = nullptr;
    if (container == u"WINDOW") {
        parent = centralWidget();
    } else if (container.isEmpty()) {
        const int page = name.startsWith(u"Tab") ? name.mid(3, 1).toInt() : 1;
        parent = Page(page);
    } else if (container.contains(u':')) {
        auto* panel = Control<TabPanel>(container.section(u':', 0, 0));
        parent = Tab(panel, container.section(u':', 1).toInt());
    } else {
        parent = qobject_cast<QWidget*>(Lookup(container));
    }
    Q_ASSERT_X(parent, "WMain::AddControl", qPrintable(name));
    control->setParent(parent);
    Register(name, control);

    if (auto* pages = qobject_cast<PagePanel*>(control)) {
        for (int page = 1; page <= 9; ++page) {
            auto* widget = new QWidget(pages);
            widget->setObjectName(QStringLiteral("PPContentsPage%1").arg(page));
            widget->setProperty(kPageProperty, page);
            pages->addWidget(widget);
        }
    } else if (auto* panel = qobject_cast<TabPanel*>(control)) {
        const int tabs = name.endsWith(u"SystemMails") ? 7 : 2;
        for (int tab = 1; tab <= tabs; ++tab) {
            auto* widget = new QWidget(panel);
            widget->setObjectName(name + QStringLiteral("Tab%1").arg(tab));
            widget->setProperty(kTabProperty, tab);
            panel->addTab(widget, QString());
        }
    }

    // Until the layout places them, the frame fills the window.
    if (name == u"GB") {
        Anchors::Place(control, QRect(QPoint(0, 0), parent->size()),
                       Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight | Anchors::LockBottom);
    } else if (name == u"PPContents") {
        control->resize(parent->size());
        Anchors::Place(control, QRect(QPoint(0, 0), parent->size()),
                       Anchors::LockLeft | Anchors::LockTop | Anchors::LockRight | Anchors::LockBottom);
    }
}

QWidget* WMain::Page(int page) const {
    auto* pages = PPContents();
    if (!pages || page < 1 || page > pages->count()) return nullptr;
    return pages->widget(page - 1);
}

QWidget* WMain::Tab(TabPanel* panel, int tab) {
    if (!panel || tab < 1 || tab > panel->count()) return nullptr;
    return panel->widget(tab - 1);
}

int WMain::PageOf(const QWidget* control) const {
    for (const QWidget* w = control; w && w != this; w = w->parentWidget()) {
        const QVariant page = w->property(kPageProperty);
        if (page.isValid()) return page.toInt();
    }
    return 0;
}

int WMain::TabOf(const QWidget* control, TabPanel** panel) {
    for (const QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        const QVariant tab = w->property(kTabProperty);
        if (tab.isValid()) {
            if (panel) {
                // The tab widget sits in the panel's internal stack.
                const QWidget* up = w->parentWidget();
                while (up && !qobject_cast<const TabPanel*>(up)) up = up->parentWidget();
                *panel = const_cast<TabPanel*>(qobject_cast<const TabPanel*>(up));
            }
            return tab.toInt();
        }
    }
    if (panel) *panel = nullptr;
    return 0;
}
