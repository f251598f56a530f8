// Page switching: the toolbar's marks, the page panel's page and "CurrentPage" move
// together, and showing the Start or Scheduler page refreshes what that page reports.
#include "mainwindow/WMain.h"

#include "pages/RecordPages.h"
#include "settings/Settings.h"
#include "platform/BackgroundTimer.h"
#include "statistics/HomeScreenStatistics.h"

#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "dialogs/WAppQuitConfirmation.h"

#include <QColor>
#include <QPalette>

namespace {
const QString kCurrentPage = QStringLiteral("CurrentPage");
const QString kQuitItem = QStringLiteral("TIQuit");
constexpr int kStartPage = 0;
constexpr int kSchedulerPage = 7;
constexpr int kPageCount = 9;

QString CurrentPageItem() { return App().DataExchange.value(kCurrentPage).toString(); }
}  // namespace

void WMain::TBWMain_Action(const QString& itemName) { SwitchToolbarItem(itemName); }

void WMain::SwitchToolbarItem(const QString& itemName) {
    if (itemName == CurrentPageItem()) return;
    if (itemName == kQuitItem) {
        if (!WAppQuitConfirmation::ConfirmQuit()) return;
        // The shown page keeps its mark: the quit may still be refused (a task that the
        // user chooses not to abort, unsaved input he keeps).
        ApplicationQuit::Request();
        return;
    }
    const ToolbarMain::PageItem* item = ToolbarMain::PageItemNamed(itemName);
    if (!item) return;
    App().DataExchange.insert(kCurrentPage, itemName);
    MarkToolbarItem(itemName);
    m_ui.PPContents->setCurrentIndex(item->pageValue);  // raises PPContents_Change if the page changes
}

void WMain::ShowPage(int pageValue) {
    if (const ToolbarMain::PageItem* item = ToolbarMain::PageItemShowing(pageValue))
        SwitchToolbarItem(QString::fromLatin1(item->name));
}

void WMain::MarkToolbarItem(const QString& itemName) {
    for (int page = 0; page < kPageCount; ++page) {
        const QString name = QString::fromLatin1(ToolbarMain::PageItemShowing(page)->name);
        m_toolbar->SetLook(name, name == itemName);
    }
}

void WMain::PPContents_Open(PagePanel*) {
    StartHomeScreenStatistics();
}

void WMain::PPContents_Change(PagePanel* control) {
    const int page = control->currentIndex();
    // A page shown by other means than SwitchToolbarItem still gets its mark and
    // "CurrentPage", so that toolbar, page and flag never disagree.
    if (const ToolbarMain::PageItem* item = ToolbarMain::PageItemShowing(page)) {
        const QString name = QString::fromLatin1(item->name);
        if (name != CurrentPageItem()) {
            App().DataExchange.insert(kCurrentPage, name);
            MarkToolbarItem(name);
        }
    }
    RefreshShownPageStatus(page);
    if (auto* record = qobject_cast<RecordPage*>(PageObject(page + 1))) record->Shown();
}

void WMain::RefreshShownPageStatus(int pageValue) {
    if (pageValue == kStartPage) {
        StartHomeScreenStatistics();
    } else if (pageValue == kSchedulerPage) {
        Label* line = m_ui.Tab8STRecordStatistics;
        const bool enabled = Settings::Flag(SettingKey::ScheduledMailingsStatus, false);
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, enabled ? QColor(0x00, 0x99, 0x72) : QColor(0x00, 0x00, 0x00));
        line->setPalette(palette);
        line->setText(enabled ? SayProject::SchedulerEnabled() : SayProject::SchedulerDisabled());
    }
}

void WMain::StartHomeScreenStatistics() {
    CooperativeThread* thread = ThreadHomeScreenStatistics();
    QTimer* watch = TimerThreadHomeScreenStatistics();
    if (!thread || !watch) return;
    // A run still going stops between its steps: the labels only ever show the figures
    // of one run, and this start's run sees the databases as they are now.
    if (thread->IsRunning()) thread->Kill();
    m_statistics->Output = std::make_shared<HomeScreenStatisticsOutput>();
    BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(watch, true);
    thread->Run();  // the engine begins afresh when its thread starts
}
