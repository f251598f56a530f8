#include "mainwindow/WMain.h"

#include "bodyhelpers/BodyBlocks.h"
#include "dataexchange/DataExchange.h"
#include "mainwindow/AddWindowLinks.h"
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/BusyTest.h"
#include "mainwindow/DataExchangeWatch.h"
#include "mainwindow/SelfServiceStarter.h"
#include "mainwindow/SendStarter.h"
#include "mainwindow/SpecialMailsStarter.h"
#include "pages/PageServices.h"
#include "pages/RecordPages.h"
#include "pages/WMainTexts.h"
#include "pages/archive/ArchivePage.h"
#include "pages/dataexchange/DataExchangePage.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/start/StartPage.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/BackgroundTimer.h"
#include "platform/EngineStatus.h"
#include "windowing/Anchors.h"
#include "windowing/WindowBuild.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "statistics/HomeScreenStatistics.h"
#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

#include <QToolBar>

namespace {
QPointer<WMain>& OpenSlot() {
    return SingleWindow<WMain>::Slot();
}
const char* kTabProperty = "ondreloTab";    // tab number (from 1) of a tab widget

QWidget* MakeCentral(QMainWindow* window) {
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("WMainContents"));
    central->resize(WMain::DesignSize());
    window->setCentralWidget(central);
    return central;
}
}  // namespace

WMain* WMain::instance() {
    return SingleWindow<WMain>::Get([] { return new WMain(); });
}

WMain* WMain::openWindow() { return OpenSlot().data(); }

WMain::WMain() : QMainWindow(nullptr), m_controls(MakeCentral(this), DesignSize()) {
    setObjectName(QStringLiteral("WMain"));
    // The windows that open without a place of their own open over this one.
    WindowPlacement::SetMainWindow(this);
    // The engines first: the background objects bind their threads and sockets to them.
    m_watch = new BackgroundWatch(this);
    m_sendEngine = new SendEngine(this);
    m_sendEngine->SetPausesActiveMailings(true);
    m_selfService = new SelfServiceRun(this);
    m_specialMails = new SpecialMailQueue(this);
    m_dataExchange = new DataExchange(this);
    m_statistics = new HomeScreenStatistics(this);
    CreateControls();
    CreatePages();
    CreateBackground();
    DataExchangeWatch::InstallPageLinks(this);
    // The pages refuse their work while background work of the scope they name runs.
    PageServices::SetBusyTest([this](BusyScope scope) { return BusyTest::IsBusy(this, scope); });
    // The pages start sends and previews through the one starter.
    PageServices::SetSendStarter([this](const SendRequest& request, QWidget* askedFrom) {
        if (SendStarter::Start(this, request, askedFrom) == SendStarter::Outcome::Busy)
            return PageServices::SendStart::Busy;
        const EngineStatus status = SendMailingEngine()->Status();
        return status == EngineStatus::PreparingMailing || status == EngineStatus::SendingMails
                   ? PageServices::SendStart::Started
                   : PageServices::SendStart::Failed;
    });
    PageServices::SetPageSwitch([this](MainPage page) { ShowPage(int(page)); });
    PageServices::SetSelfServiceStarter([this] { SelfServiceStarter::PressStart(this); });
    PageServices::SetSpecialMailsRequester(
        [this](const SpecialMailRequest& request) { SpecialMailsStarter::Request(this, request); });
    PageServices::SetSelfServiceWatchTest([this] {
        const QTimer* watch = TimerThreadSelfService();
        return watch && BackgroundTimer::IsEnabled(watch);
    });
    AddWindowLinks::Install(this);
    // The self-service and data-exchange watch timers stay switched off until their task
    // starts and switches them on again.
    BackgroundTimer::SetEnabled(TimerThreadSelfService(), false);
    BackgroundTimer::SetEnabled(TimerThreadDataExchange(), false);
    setWindowTitle(WMainTexts::SayTitle());
    resize(DesignSize());
    FrameSetUp();
}

WMain::~WMain() {
    PageServices::SetBusyTest({});
    PageServices::SetSendStarter({});
    PageServices::SetPageSwitch({});
    PageServices::SetSelfServiceStarter({});
    PageServices::SetSpecialMailsRequester({});
    AddWindowLinks::Remove();
    PageServices::SetSelfServiceWatchTest({});
}

bool WMain::RefreshTabs(const RecordPages::Flags& pages) { return RecordPages::RefreshTabs(m_pages, pages); }

bool WMain::ResetTabForm(MainPage page, RecordPages::FormReset how) {
    return RecordPages::ResetTabForm(m_pages, page, how);
}

bool WMain::ShowRecord(MainPage page, const QString& key) { return RecordPages::ShowRecord(m_pages, page, key); }

QList<const QList<ControlSpec>*> WMain::Tables() {
    return {&FrameControls::Table(),          &StartPageControls::Table(),    &MailingsPageControls::Table(),
            &UserProfilesPageControls::Table(), &MailingListsPageControls::Table(), &ArchivePageControls::Table(),
            &LanguagesPageControls::Table(),  &TemplatesPageControls::Table(), &SchedulerPageControls::Table(),
            &DataExchangePageControls::Table()};
}

QStringList WMain::RosterNames() {
    QStringList names;
    for (const QList<ControlSpec>* table : Tables())
        for (const ControlSpec& row : *table) names << QString::fromLatin1(row.name);
    return names;
}

void WMain::CreateControls() {
    // The window's own background.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(palette);
    // The frame's table makes the nine pages of PPContents, on which the pages' tables
    // place their controls. The window binds no handler of its own: each page binds
    // itself and its parts in its Setup, once CreatePages has made it from the struct.
    WindowBuild::Build(QList<QObject*>{}, m_controls, Tables(), [this] { m_ui.PPContents->setCurrentIndex(0); }, m_ui);
}

void WMain::CreatePages() {
    m_pages = {new StartPage(m_ui, m_ui.PPContents, m_controls, DBStatus, this),
               new MailingsPage(m_ui, m_controls, DBStatus, this),
               new UserProfilesPage(m_ui, m_controls, DBStatus, this),
               new MailingListsPage(m_ui, m_ui, m_controls, DBStatus, this),
               new ArchivePage(m_ui, m_ui, m_controls, DBStatus, this),
               new LanguagesPage(m_ui, m_controls, DBStatus, this),
               new TemplatesPage(m_ui, m_controls, DBStatus, this),
               new SchedulerPage(m_ui, m_ui, m_controls, DBStatus, this),
               new DataExchangePage(m_ui, m_controls, DBStatus, this)};
    for (::Page* page : std::as_const(m_pages)) page->Setup();
    // The mailings, templates and scheduler pages as forms of the HTML body helpers.
    BodyBlocks::Register(ONDR_BODY_BLOCK(m_ui, Tab2, nullptr), MailingForm::MailingsPage);
    BodyBlocks::Register(ONDR_BODY_BLOCK(m_ui, Tab7, m_ui.Tab7TFRecordLabel), MailingForm::TemplatesPage);
    BodyBlocks::Register(ONDR_BODY_BLOCK(m_ui, Tab8, m_ui.Tab8TFRecordSubject), MailingForm::SchedulerPage);
}

void WMain::CreateBackground() {
    m_background = BackgroundObjects::Create(this);  // threads, timers, mail sockets
    m_toolbar = new ToolbarMain(this);
    m_toolbar->setObjectName(QStringLiteral("TBWMain"));
    m_toolbar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
}

QWidget* WMain::Page(int page) const {
    return page >= 1 && page <= m_ui.PPContents->count() ? m_ui.PPContents->widget(page - 1) : nullptr;
}

QWidget* WMain::Tab(TabPanel* panel, int tab) {
    if (!panel || tab < 1 || tab > panel->count()) return nullptr;
    return panel->widget(tab - 1);
}

int WMain::PageOf(const QWidget* control) const {
    const PagePanel* pages = m_ui.PPContents;
    for (const QWidget* w = control; w && w != this; w = w->parentWidget())
        if (w->parentWidget() == pages) return int(pages->indexOf(w)) + 1;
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
