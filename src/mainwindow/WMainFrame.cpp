// The main window's own life cycle: size limits, opening place, activation, the
// pointer entering, the close box and the one-shot visibility timer.
#include "mainwindow/WMain.h"

#include "settings/Settings.h"
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"

#include "menus/MenuBarMain.h"
#include "preferences/ConfigurationStatus.h"
#include "pages/start/StartPage.h"
#include "preferences/PreferencesHooks.h"
#include "widgets/ApplicationQuit.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include <cmath>

namespace {
constexpr int kVisibilityDelayMs = 2000;
constexpr int kOpeningDrop = 40;  // the window opens this far below the screen's centre
constexpr int kMaximumSide = 32000;

}  // namespace

void WMain::FrameSetUp() {
    // The pages are drawn for a content area of 950 x 600; the menu bar and the toolbar
    // come on top of it, so the window's own limits follow from the content's.
    centralWidget()->setMinimumSize(DesignSize());
    setMaximumSize(kMaximumSide, kMaximumSide);
    MenuBarMain::instance().InstallOn(menuBar());
    InstallPreferencesHooks();
    if (QLayout* frame = layout()) frame->activate();
    resize(minimumSizeHint().expandedTo(DesignSize()));

    connect(m_toolbar, &ToolbarMain::ItemClicked, this, &WMain::TBWMain_Action);
    if (PagePanel* pages = m_ui.PPContents)
        connect(pages, &QStackedWidget::currentChanged, this, [this] { PPContents_Change(m_ui.PPContents); });

    if (QTimer* visibility = TimerSetWMainVisibility()) {
        visibility->setSingleShot(true);
        visibility->setInterval(kVisibilityDelayMs);
        connect(visibility, &QTimer::timeout, this, &WMain::TimerSetWMainVisibility_Action, Qt::UniqueConnection);
        visibility->start();
    }
}

QPoint WMain::OpeningPosition(const QSize& screen, const QSize& window) {
    const double top = screen.height() / 2.0 - window.height() / 2.0 + kOpeningDrop;
    const double left = screen.width() / 2.0 - window.width() / 2.0;
    return QPoint(int(std::lround(left)), int(std::lround(top)));
}

void WMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_frameOpened) return;
    m_frameOpened = true;
    PPContents_Open(m_ui.PPContents);
    Event_Open();
}

void WMain::Event_Open() {
    // Placed by the design size of the content area, which the window has at this moment.
    move(OpeningPosition(WindowPlacement::MainScreenSize(), DesignSize()));

    // The pages' forms start empty and unmodified (the record lists' refresh writes the
    // same when it resets each form).
    for (const char* key : {DBStatusKey::UnsavedActionsTabMailing, DBStatusKey::UnsavedActionsTabUserProfiles,
                            DBStatusKey::UnsavedActionsTabLists, DBStatusKey::UnsavedActionsTabLanguages,
                            DBStatusKey::UnsavedActionsTabTemplates, DBStatusKey::UnsavedActionsTabScheduler})
        DBStatus.insert(QString::fromLatin1(key), false);
    for (const char* key : {DBStatusKey::DBKeyFieldTabUserProfiles, DBStatusKey::DBKeyFieldTabLists,
                            DBStatusKey::DBKeyFieldTabLanguages, DBStatusKey::DBKeyFieldTabTemplates,
                            DBStatusKey::DBKeyFieldTabScheduler})
        DBStatus.insert(QString::fromLatin1(key), QString());
    // Every page's lists and choices from the databases.
    RefreshTabs(RecordPages::Flags::AllPages());

    // The window opens on the Start page, with its button marked.
    App().DataExchange.insert(QStringLiteral("CurrentPage"), QStringLiteral("TIStart"));
    MarkToolbarItem(QStringLiteral("TIStart"));
    m_ui.PPContents->setCurrentIndex(0);
}

void WMain::Event_Activate() { MarkConfigurationStatus(); }

void WMain::InstallPreferencesHooks() {
    // What the preferences window changes here; it reaches the open main window only.
    PreferencesHooks::SetPreferencesButtonCaption = [](const QString& caption) {
        if (WMain* window = openWindow()) window->ui().BBPreferences->setText(caption);
    };
    PreferencesHooks::SetCustomFieldCaption = [](int field, const QString& caption) {
        WMain* window = openWindow();
        if (!window || field < 1 || field > 6) return;
        const WMainControls& ui = window->ui();
        Label* const labels[] = {ui.Tab3STRecordCustom1, ui.Tab3STRecordCustom2, ui.Tab3STRecordCustom3,
                                 ui.Tab3STRecordCustom4, ui.Tab3STRecordCustom5, ui.Tab3STRecordCustom6};
        labels[field - 1]->setText(caption);
    };
    PreferencesHooks::EnableRemoteListManagement = [](bool enabled) {
        if (WMain* window = openWindow()) window->ui().Tab1BBRemoteListManagement->setEnabled(enabled);
    };
    PreferencesHooks::SettingsSaved = [] {
        if (WMain* window = openWindow()) window->PageObject<StartPage>()->FollowSelfServiceStatus();
    };
    // The preferences' tasks ask the window's one busy test, each in its variant.
    auto busy = [](BusyScope scope) {
        return [scope] {
            const WMain* window = openWindow();
            return window && BusyTest::IsBusy(window, scope);
        };
    };
    PreferencesHooks::OtherMailWorkRunning = busy(BusyScope::ServerWork);
    PreferencesHooks::SelfServiceRunActive = busy(BusyScope::SelfServiceRun);
    PreferencesHooks::DatabaseWorkRunning = busy(BusyScope::FilesToThemselves);
}

void WMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void WMain::enterEvent(QEnterEvent* event) {
    QMainWindow::enterEvent(event);
    Event_MouseEnter();
}

void WMain::Event_MouseEnter() { RefreshShownPageStatus(m_ui.PPContents->currentIndex()); }

void WMain::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(ApplicationQuit::IsQuitting()))
        event->ignore();
    else
        event->accept();
}

bool WMain::Event_CancelClose(bool appQuitting) {
    if (appQuitting) return false;
    if (!WAppQuitConfirmation::ConfirmQuit()) return true;
    // The quit closes every window itself once it is under way; asked from outside this
    // close, so that the close in progress has ended first.
    QTimer::singleShot(0, this, [] { ApplicationQuit::Request(); });
    return true;
}

void WMain::TimerSetWMainVisibility_Action() {
    if (!Settings::Flag(SettingKey::MainWindowVisibility, true)) showMinimized();
}
