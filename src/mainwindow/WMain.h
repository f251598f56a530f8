#pragma once
// The main window: a group box "GB" holding the page panel "PPContents" with the nine
// pages (1 Start, 2 Mailings, 3 User Profiles, 4 Mailing Lists, 5 Mailing Archive,
// 6 Languages, 7 Templates, 8 Scheduler, 9 Data Exchange; page N has index N - 1),
// the toolbar, the menus and the background objects.
//
// The window keeps the frame only: life cycle, toolbar and page switch, re-layout on
// resize, menu items. Each page is an object of its own (src/pages/<page>/) that owns
// its controls' handlers and its share of DBStatus; the controls are made from the
// pages' tables and reached through ui() (window->ui().Tab3TFRecordEMail). The long
// tasks are headless engines (SendEngine, SelfServiceRun, SpecialMailQueue,
// DataExchange, HomeScreenStatistics) that the background objects bind to their
// threads and sockets (BackgroundObjects.cpp).
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/WMainControls.h"
#include "mainwindow/WMainToolbar.h"
#include "pages/Page.h"
#include "platform/CooperativeThread.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "windowing/ControlTable.h"
#include "settings/AppState.h"

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTimer>

class QAction;
class Page;
class BackgroundWatch;
class SendEngine;
class SelfServiceRun;
class SpecialMailQueue;
class DataExchange;
class HomeScreenStatistics;

// The 39 items of the shared menu bar that the window reaches by name, in menu order.
// clang-format off
#define ONDR_WMAIN_MENU_ITEMS(X) \
    X(MailingsMenu) X(MIMailingsNew) X(MIMailingsTemplates) X(MIMailingsSeparator1) \
    X(MIMailingsEditMenu) X(EditUndo) X(MIMailingsEditSeparator1) X(EditCut) X(EditCopy) \
    X(EditPaste) X(MIMailingsEditSeparator2) X(EditSelectAll) X(MIMailingsSeparator2) \
    X(MIMailArchive) X(MIMailingsSeparator3) X(MIAppQuit) \
    X(ProfilesMenu) X(MIProfilesAdd) X(MIProfilesManage) X(MIProfilesSeparator1) X(MIDataExchange) \
    X(ListsMenu) X(MIListsNew) X(MIListsManage) X(MIListsSeparator1) X(MIListsCommandMails) \
    X(LanguagesMenu) X(MILanguagesNew) X(MILanguagesManage) \
    X(AdminMenu) X(MIMyPreferences) X(MIAdminSeparator1) X(MISoftwareHealthReport) \
    X(AssistanceMenu) X(MIAssistanceAbout) X(MIAssistanceUpdates) X(MIAssistanceSeparator1) \
    X(MIAssistanceDocumentation) X(MIAssistanceWebHelp)
// clang-format on

class WMain : public QMainWindow {
    Q_OBJECT
public:
    // The open main window, or a new one (constructed, with all its controls).
    static WMain* instance();
    // The open main window or nullptr; makes none.
    static WMain* openWindow();
    WMain();
    ~WMain() override;

    // --- state of the pages (each page keeps its share, see its StatusKeys()) ---
    Dictionary DBStatus;

    // --- record lists and forms of the pages (pages/RecordPages.h) -----------------
    // Reloads the named pages in page order (pages 2 to 9); readAside after a long task
    // that changed many rows (RecordPages::Flags).
    bool RefreshTabs(const RecordPages::Flags& pages);
    // Empties one page's form (the start page has none). On the mailings page,
    // FormReset::Complete also empties the composed mailing.
    bool ResetTabForm(MainPage page, RecordPages::FormReset how = RecordPages::FormReset::Choices);
    // Loads one record into its page's form (pages 3 to 8; any other changes nothing).
    bool ShowRecord(MainPage page, const QString& key);

    // --- controls -----------------------------------------------------------------
    const WMainControls& ui() const { return m_ui; }
    // The registry the window's tables were applied on (the applier's, and tests').
    ControlRegistry& Controls() { return m_controls; }
    // Every control name of the pages' tables, in creation order.
    static QStringList RosterNames();
    // Every table of the window, in the order in which they are applied.
    static QList<const QList<ControlSpec>*> Tables();

    // The page objects, by page number 1..9.
    ::Page* PageObject(int page) const { return m_pages.value(page - 1); }
    template <class P>
    P* PageObject() const {
        for (::Page* page : m_pages)
            if (auto* p = qobject_cast<P*>(page)) return p;
        return nullptr;
    }

    // The widget of page N (1..9) of PPContents, and of tab N (from 1) of a tab panel.
    QWidget* Page(int page) const;
    static QWidget* Tab(TabPanel* panel, int tab);
    // The page (1..9) a control sits on, 0 for none (GB, PPContents, the window).
    int PageOf(const QWidget* control) const;
    // The tab (from 1) of the tab panel that holds control, 0 when on no tab.
    static int TabOf(const QWidget* control, TabPanel** panel = nullptr);
    // The design size of the window, against which controls are anchored.
    static QSize DesignSize() { return QSize(950, 600); }

    // --- background objects and the engines they run ------------------------------
    const BackgroundObjects::Objects& Background() const { return m_background; }
    // Tests put a stand-in in an object's place (and the object back afterwards).
    BackgroundObjects::Objects& Background() { return m_background; }
    CooperativeThread* ThreadDataImport() const { return m_background.ThreadDataImport; }
    CooperativeThread* ThreadDataExport() const { return m_background.ThreadDataExport; }
    QTimer* TimerThreadDataExchange() const { return m_background.TimerThreadDataExchange; }
    CooperativeThread* ThreadSendMailing() const { return m_background.ThreadSendMailing; }
    CooperativeThread* ThreadHomeScreenStatistics() const { return m_background.ThreadHomeScreenStatistics; }
    QTimer* TimerThreadHomeScreenStatistics() const { return m_background.TimerThreadHomeScreenStatistics; }
    QTimer* TimerThreadSelfService() const { return m_background.TimerThreadSelfService; }
    CooperativeThread* ThreadSelfService() const { return m_background.ThreadSelfService; }
    QTimer* TimerThreadSendMailing() const { return m_background.TimerThreadSendMailing; }
    QTimer* TimerThreadHomeScreenStatus() const { return m_background.TimerThreadHomeScreenStatus; }
    QTimer* TimerThreadSelfServiceScheduler() const { return m_background.TimerThreadSelfServiceScheduler; }
    QTimer* TimerSetWMainVisibility() const { return m_background.TimerSetWMainVisibility; }
    CooperativeThread* ThreadQueueSpecialMails() const { return m_background.ThreadQueueSpecialMails; }
    QTimer* TimerThreadQueueSpecialMails() const { return m_background.TimerThreadQueueSpecialMails; }
    SmtpSocket* SocketSendMailing() const { return m_background.SocketSendMailing; }
    Pop3Socket* SocketReceiveMailsSelfService() const { return m_background.SocketReceiveMailsSelfService; }
    SmtpSocket* SocketSendMailsSelfService() const { return m_background.SocketSendMailsSelfService; }
    ToolbarMain* TBWMain() const { return m_toolbar; }
    SendEngine* SendMailingEngine() const { return m_sendEngine; }
    SelfServiceRun* SelfServiceEngine() const { return m_selfService; }
    SpecialMailQueue* SpecialMailsEngine() const { return m_specialMails; }
    DataExchange* DataExchangeEngine() const { return m_dataExchange; }
    HomeScreenStatistics* StatisticsEngine() const { return m_statistics; }
    BackgroundWatch* Watch() const { return m_watch; }

    // --- frame: life cycle ----------------------------------------------------------
    // Event_Open runs once, when the window is first shown.
    void Event_Open();
    void Event_Activate();
    void Event_MouseEnter();
    // true keeps the window open; appQuitting: the close is part of the app's quit.
    bool Event_CancelClose(bool appQuitting);
    void TimerSetWMainVisibility_Action();
    // Where the window opens on a screen: centred, 40 pixels lower, not clamped.
    static QPoint OpeningPosition(const QSize& screen, const QSize& window);
    // The width-shared rows follow the window's width (both run the same body).
    void Event_Resizing();
    void Event_Resized();
    // Pages. Every change of the shown page goes through SwitchToolbarItem, so the
    // marked toolbar button, the page and "CurrentPage" always agree. "TIQuit" asks
    // and requests the application's quit; the current page stays.
    void SwitchToolbarItem(const QString& itemName);
    // Shows page value 0..8 (Start .. Data Exchange) through SwitchToolbarItem.
    void ShowPage(int pageValue);
    void TBWMain_Action(const QString& itemName);
    void PPContents_Open(PagePanel* control);
    void PPContents_Change(PagePanel* control);
    // The start sequence of the start page's statistics.
    void StartHomeScreenStatistics();
    // The items of the window's menu bar, by their names.
#define ONDR_WMAIN_MENU_ACCESSOR_DECL(Name) QAction* Name() const;
    ONDR_WMAIN_MENU_ITEMS(ONDR_WMAIN_MENU_ACCESSOR_DECL)
#undef ONDR_WMAIN_MENU_ACCESSOR_DECL

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class WMainTest;
    void CreateControls();
    void CreatePages();
    void CreateBackground();
    // Size limits, menu bar, toolbar and timer hooks; run at the end of construction.
    void FrameSetUp();
    // Lets the preferences window mark BBPreferences, push custom-field captions and
    // switch the manual self-service button without knowing this window.
    void InstallPreferencesHooks();
    // The marks of the page buttons: only the named one (if any) shows "Selected".
    void MarkToolbarItem(const QString& itemName);
    // What showing a page refreshes: Start page statistics, Scheduler state line.
    void RefreshShownPageStatus(int pageValue);
    void RelayoutToWidth();

    ControlRegistry m_controls;
    WMainControls m_ui;
    BackgroundObjects::Objects m_background;
    QList<::Page*> m_pages;
    ToolbarMain* m_toolbar = nullptr;
    BackgroundWatch* m_watch = nullptr;
    SendEngine* m_sendEngine = nullptr;
    SelfServiceRun* m_selfService = nullptr;
    SpecialMailQueue* m_specialMails = nullptr;
    DataExchange* m_dataExchange = nullptr;
    HomeScreenStatistics* m_statistics = nullptr;
    bool m_frameOpened = false;
};
