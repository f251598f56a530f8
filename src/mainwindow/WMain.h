#pragma once
// The main window: a group box "GB" holding the page panel "PPContents" with the nine
// pages (1 Start, 2 Mailings, 3 User Profiles, 4 Mailing Lists, 5 Mailing Archive,
// 6 Languages, 7 Templates, 8 Scheduler, 9 Data Exchange; page N has index N - 1),
// the toolbar, the background objects and the shared state of the pages and tasks.
//
// How to extend it
// - Controls: every control of the roster (WMainRoster.h) exists right after
//   construction, with its name as objectName, registered in the window's registry,
//   and has an accessor of its name (WMain::instance()->Tab3TFRecordEMail()). The
//   layout code sets geometry with Anchors::Place (platform/gui/Anchors.h) on the
//   control's parent: its page (Page(N)), a tab of a tab panel (Tab(panel, N)), or
//   the format bar Rectangle that holds it. Page size at design time: DesignPageSize().
// - A control added later is made with its parent and registered with Register().
// - Page handlers: connect a control's signal to a member named after the control and
//   its event (Tab2BBMailingSend_Action) in the page's own source file.
// - Background objects: the six cooperative threads, eight timers and three mail
//   sockets are made, registered and bound by background/BackgroundObjects.cpp; drive a
//   timer's Mode/Enabled with background/BackgroundTimer.h.
#include "app/AppState.h"
#include "mainwindow/WMainRoster.h"
#include "mainwindow/WMainTexts.h"
#include "mainwindow/WMainFrame.h"
#include "mainwindow/layout/WMainPageHandlers.h"
#include "mainwindow/layout2/WMainLayout2Handlers.h"
#include "mainwindow/background/WMainBackground.h"
#include "platform/CooperativeThread.h"
#include "platform/Localized.h"
#include "ui/common/Controls.h"
#include "ui/common/MyStaticBasisTools.h"
#include "ui/common/MyTextArea.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class QToolBar;
class WThreadInformation;  // the activity window of a running task
class EmailAttachment;     // an attachment of an outgoing mail (mail layer)
class EmailMessage;        // a retrieved or outgoing mail (mail layer)

// A communication dictionary shared by a task's step, its watch timer and its
// activity window; null until the task first starts, replaced at each start.
using SharedDictionary = std::shared_ptr<Dictionary>;

// The keys of WMain::DBStatus, the edit state of the record pages.
namespace DBStatusKey {
inline constexpr const char* DBKeyFieldTabUserProfiles = "DBKeyFieldTabUserProfiles";
inline constexpr const char* DBKeyFieldTabLists = "DBKeyFieldTabLists";
inline constexpr const char* DBKeyFieldTabArchive = "DBKeyFieldTabArchive";
inline constexpr const char* DBKeyFieldTabLanguages = "DBKeyFieldTabLanguages";
inline constexpr const char* DBKeyFieldTabTemplates = "DBKeyFieldTabTemplates";
inline constexpr const char* DBKeyFieldTabScheduler = "DBKeyFieldTabScheduler";
inline constexpr const char* SelectedEntryTabUserProfiles = "SelectedEntryTabUserProfiles";
inline constexpr const char* SelectedEntryTabLists = "SelectedEntryTabLists";
inline constexpr const char* SelectedEntryTabArchive = "SelectedEntryTabArchive";
inline constexpr const char* SelectedEntryTabLanguages = "SelectedEntryTabLanguages";
inline constexpr const char* SelectedEntryTabTemplates = "SelectedEntryTabTemplates";
inline constexpr const char* SelectedEntryTabScheduler = "SelectedEntryTabScheduler";
inline constexpr const char* UnsavedActionsTabMailing = "UnsavedActionsTabMailing";
inline constexpr const char* UnsavedActionsTabUserProfiles = "UnsavedActionsTabUserProfiles";
inline constexpr const char* UnsavedActionsTabLists = "UnsavedActionsTabLists";
inline constexpr const char* UnsavedActionsTabLanguages = "UnsavedActionsTabLanguages";
inline constexpr const char* UnsavedActionsTabTemplates = "UnsavedActionsTabTemplates";
inline constexpr const char* UnsavedActionsTabScheduler = "UnsavedActionsTabScheduler";
inline constexpr const char* MailingHasRecipients = "MailingHasRecipients";
// Every key above, in this order.
QStringList All();
}  // namespace DBStatusKey

// The microsecond clock of the self-service scheduler: microseconds since an
// arbitrary fixed moment, never going backwards.
double MicrosecondClock();

class WMain : public QMainWindow {
    Q_OBJECT
public:
    // The open main window, or a new one (constructed, with all its controls).
    static WMain* instance();
    // The open main window or nullptr; makes none.
    static WMain* openWindow();
    WMain();
    ~WMain() override;

    // --- shared state (one owner: the GUI thread) -------------------------------
    SharedDictionary ThreadDataExchangeCommunication;
    Dictionary DBStatus;
    SharedDictionary ThreadSendMailingCommunication;
    SharedDictionary ThreadSelfServiceCommunication;
    SharedDictionary ThreadDataExchangeCommunicationFoundData;
    QPointer<WThreadInformation> WThreadSendMailingInfo;
    QList<std::shared_ptr<EmailAttachment>> ThreadSendMailingAttachments;
    QList<std::shared_ptr<EmailMessage>> ThreadSelfServiceMailsReceived;
    QList<std::shared_ptr<EmailAttachment>> ThreadSelfServiceAttachments;
    SharedDictionary ThreadQueueSpecialMailsCommunication;

    // --- controls ---------------------------------------------------------------
#define ONDR_WMAIN_ACCESSOR(Class, Name, Container) \
    Class* Name() const { return Control<Class>(QStringLiteral(#Name)); }
    ONDR_WMAIN_ROSTER(ONDR_WMAIN_ACCESSOR)
#undef ONDR_WMAIN_ACCESSOR

    // --- background objects -----------------------------------------------------
    CooperativeThread* ThreadDataImport() const { return Object<CooperativeThread>("ThreadDataImport"); }
    CooperativeThread* ThreadDataExport() const { return Object<CooperativeThread>("ThreadDataExport"); }
    CooperativeThread* ThreadSendMailing() const { return Object<CooperativeThread>("ThreadSendMailing"); }
    CooperativeThread* ThreadHomeScreenStatistics() const {
        return Object<CooperativeThread>("ThreadHomeScreenStatistics");
    }
    QTimer* TimerThreadSelfService() const { return Object<QTimer>("TimerThreadSelfService"); }
    CooperativeThread* ThreadSelfService() const { return Object<CooperativeThread>("ThreadSelfService"); }
    QTimer* TimerThreadSendMailing() const { return Object<QTimer>("TimerThreadSendMailing"); }
    QTimer* TimerSetWMainVisibility() const { return Object<QTimer>("TimerSetWMainVisibility"); }
    CooperativeThread* ThreadQueueSpecialMails() const { return Object<CooperativeThread>("ThreadQueueSpecialMails"); }
    QTimer* TimerThreadQueueSpecialMails() const { return Object<QTimer>("TimerThreadQueueSpecialMails"); }
    ToolbarMain* TBWMain() const { return m_toolbar; }

    // --- registry -----------------------------------------------------------------
    // The control or background object registered under name, or nullptr.
    QObject* Lookup(const QString& name) const { return m_registry.value(name); }
    // Registers a control or object made later (its objectName is set to name).
    void Register(const QString& name, QObject* object);
    // Every registered control name of the roster, in creation order.
    static QStringList RosterNames();

    // The widget of page N (1..9) of PPContents, and of tab N (from 1) of a tab panel.
    QWidget* Page(int page) const;
    static QWidget* Tab(TabPanel* panel, int tab);
    // The page (1..9) a control sits on, 0 for none (GB, PPContents, the window).
    int PageOf(const QWidget* control) const;
    // The tab (from 1) of the tab panel that holds control, 0 when on no tab.
    static int TabOf(const QWidget* control, TabPanel** panel = nullptr);
    // The design size of the window and of a page, against which controls are anchored.
    static QSize DesignSize() { return QSize(950, 600); }

    // --- texts --------------------------------------------------------------------
    ONDR_WMAIN_PUBLIC_TEXTS

    // --- frame: life cycle, toolbar and pages, re-layout, menu items (WMainFrame.h)
    ONDR_WMAIN_FRAME_PUBLIC

    // --- page handlers (bodies in layout/WMainHandlers*.cpp) -------------------
    ONDR_WMAIN_PAGE_HANDLERS

    // --- last creation steps' control handlers (layout2/WMainLayout2Handlers.h); the
    // --- mail sockets and the background objects' handlers (background/WMainBackground.h)
    ONDR_WMAIN_LAYOUT2_HANDLERS
    ONDR_WMAIN_BACKGROUND

protected:
    // --- shared state used by the window's own members only ----------------------
    QString ThreadDataExchangeFile;  // path of the file the import reads / the export writes
    SharedDictionary ThreadHomeScreenStatisticsCommunication;
    QPointer<WThreadInformation> WThreadDataExchangeInfo;
    Dictionary ThreadSelfServiceSchedulerCommunication;
    QPointer<WThreadInformation> WThreadSelfServiceInfo;
    QStringList ThreadSelfServiceScheduledMailings;
    QPointer<WThreadInformation> WThreadQueueSpecialMailsInfo;

    ONDR_WMAIN_PROTECTED_TEXTS
    ONDR_WMAIN_FRAME_PROTECTED

    void Layout();
    void CreateControls();
    void _CreateControls0();  // the frame and the pages' controls
    void _CreateControls1();  // the background objects

private:
    friend class WMainTest;
    ONDR_WMAIN_FRAME_PRIVATE
    QTimer* TimerThreadDataExchange() const { return Object<QTimer>("TimerThreadDataExchange"); }
    QTimer* TimerThreadHomeScreenStatistics() const { return Object<QTimer>("TimerThreadHomeScreenStatistics"); }
    QTimer* TimerThreadHomeScreenStatus() const { return Object<QTimer>("TimerThreadHomeScreenStatus"); }
    QTimer* TimerThreadSelfServiceScheduler() const { return Object<QTimer>("TimerThreadSelfServiceScheduler"); }

    template <class T>
    T* Control(const QString& name) const {
        return qobject_cast<T*>(m_registry.value(name));
    }
    template <class T>
    T* Object(const char* name) const {
        return qobject_cast<T*>(m_registry.value(QString::fromLatin1(name)));
    }
    // Gives a new control its name and parent (see the roster's container rule) and registers it.
    void AddControl(QWidget* control, const QString& name, const QString& container);
    void AddTimer(const char* name, int periodMs);
    void AddThread(const char* name);

    QHash<QString, QObject*> m_registry;
    ToolbarMain* m_toolbar = nullptr;
};
