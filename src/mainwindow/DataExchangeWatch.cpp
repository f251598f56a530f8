// The watch timer of an import or export (TimerThreadDataExchange): shows the task's
// progress in its activity window, and at the end shows the result, opens the test
// run's results window, refreshes the lists and restarts the start page's statistics.
#include "mainwindow/DataExchangeWatch.h"

#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "dialogs/WImportTestRunResults.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/WMain.h"
#include "pages/dataexchange/DataExchangePage.h"
#include "platform/EngineStatus.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"

#include <QColor>
#include <QTimer>

namespace {
// The test run's results window lists this many of the found entries.
constexpr int kListedEntries = 100;

QString RunningText(EngineStatus status) {
    switch (status) {
    case EngineStatus::ChoosingImportFile: return SayThreads::OpenImportFile();
    case EngineStatus::CheckingFormat: return SayThreads::StatusFormatCheck();
    case EngineStatus::Scanning: return SayThreads::StatusScanning();
    case EngineStatus::Comparing: return SayThreads::StatusComparing();
    case EngineStatus::Importing: return SayThreads::StatusImport();
    case EngineStatus::ChoosingExportFile: return SayThreads::CreateExportTarget();
    case EngineStatus::Exporting: return SayThreads::ExportRunning();
    default: return QString();
    }
}

// The information line of an end: the run's report, or the text of a failure that has none.
QString EndInformation(EngineStatus status, const QString& report) {
    switch (status) {
    case EngineStatus::FileWriteFailure:
        // A target that cannot be written says why where its end told it (a refused target).
        return report.isEmpty() ? QStringLiteral("✘ ") + SayThreads::InfoExportFileWritingError() : report;
    case EngineStatus::DatabaseFailure: return QStringLiteral("✘ ") + SayThreads::InfoDatabaseError();
    case EngineStatus::Cancelled: return QStringLiteral("✘ ") + SayThreads::UserRequestedCancellation();
    default: return report;
    }
}

QString FoundText(const FoundRecordList* found) {
    QString text;
    if (!found) return text;
    int listed = 0;
    for (const FoundRecord& record : *found) {
        if (listed++ == kListedEntries) break;
        text += QStringLiteral("● ") + record.address;
        if (!record.value.isEmpty()) text += QStringLiteral(": ") + record.value;
        text += u'\n';
    }
    return text;
}
}  // namespace

void BackgroundWatch::TimerThreadDataExchange_Action(QTimer* timer) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main) return;
    const WMainControls& ui = main->ui();
    const bool importRuns = main->ThreadDataImport() && main->ThreadDataImport()->IsRunning();
    const bool exportRuns = main->ThreadDataExport() && main->ThreadDataExport()->IsRunning();
    if (importRuns && ui.Tab9BBExportStart) ui.Tab9BBExportStart->setEnabled(false);
    if (exportRuns && ui.Tab9BBImportStart) ui.Tab9BBImportStart->setEnabled(false);

    DataExchange* engine = main->DataExchangeEngine();
    if (!engine || !engine->Progress) return;
    // Held for the whole tick, so the end handling (pages refreshed, windows shown) cannot
    // take it away from under the reads that follow.
    const std::shared_ptr<DataExchangeProgress> run = engine->Progress;
    DataExchangeProgress& progress = *run;
    EngineStatus status = progress.status;
    if (status == EngineStatus::Waiting) return;
    WThreadInformation* info = WThreadDataExchangeInfo;

    const QString running = RunningText(status);
    // A run that has ended without an end code (an unexpected failure) ends the task, so
    // its activity window never stays in its running state.
    if (!running.isEmpty() && engine->RunBegun() && !importRuns && !exportRuns) {
        status = EngineStatus::DatabaseFailure;
        progress.status = status;
    } else if (!running.isEmpty()) {
        if (!info) return;
        info->ui().STThreadStatus->setText(running);
        if (status == EngineStatus::Comparing || status == EngineStatus::Importing || status == EngineStatus::Exporting) {
            info->ui().PBTask->Maximum = 100;
            info->ui().PBTask->Value = int(progress.percent);
        } else {
            info->ui().BBCancelThread->setEnabled(true);
            info->ui().PBTask->Maximum = 0;
        }
        return;
    }
    if (!DataExchangeState::IsEnd(status)) return;

    BackgroundTimer::SetEnabled(timer, false);
    // A file dialog that gave no file ended the task before it began: no failure.
    const bool noFile = status == EngineStatus::Cancelled && engine->NoFileChosen;
    switch (status) {
    case EngineStatus::AlreadyUpToDate:
    case EngineStatus::FormatMismatch:
    case EngineStatus::NoAddressFound: main->RefreshTabs({.dataExchange = true}); break;
    case EngineStatus::Cancelled:
        // Nothing was read or written: the page keeps the user's choices for another file.
        if (noFile) {
            if (auto* page = main->PageObject<DataExchangePage>()) page->RedrawSigns();
            break;
        }
        [[fallthrough]];
    case EngineStatus::Finished:
    case EngineStatus::DatabaseFailure:
        main->RefreshTabs({.userProfiles = true, .lists = true, .dataExchange = true, .readAside = true});
        break;
    case EngineStatus::TestRunFinished: {
        WImportTestRunResults::instance()->ShowMe(FoundText(engine->FoundData.get()));
        if (auto* page = main->PageObject<DataExchangePage>()) page->EndTestRun();
        break;
    }
    default: break;
    }

    const bool success = status == EngineStatus::AlreadyUpToDate || status == EngineStatus::TestRunFinished || status == EngineStatus::Finished;
    if (info && noFile) {
        DataExchangePage::ShowNoFileChosen(info);
    } else if (info) {
        info->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        info->ui().STThreadStatus->setText(success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
        info->ui().STThreadInformation->setText(EndInformation(status, progress.report));
        // A longer report (the lines of a file that are not UTF-8) shows whole.
        info->FitInformation();
    }
    if (info) {
        info->ui().PBTask->Maximum = 100;
        info->ui().PBTask->Value = success ? 100 : 0;
        info->ui().BBCancelThread->setEnabled(true);
        info->ui().BBCancelThread->setText(Say1::Close());
    }
    if (status == EngineStatus::Finished && ui.PPContents && ui.PPContents->currentIndex() == 0) main->StartHomeScreenStatistics();
}

namespace DataExchangeWatch {
void InstallPageLinks(WMain* window) {
    auto* page = window->PageObject<DataExchangePage>();
    if (!page) return;
    using BackgroundObjects::Activity;
    DataExchangeLinks links;
    links.Engine = [window] { return window->DataExchangeEngine(); };
    links.OpenActivityWindow = [window] {
        return ActivityOwner::Open(window, ActivityTaskType::DataExchange, WThreadInformation::SayTitleDataExchange());
    };
    links.StartWatch = [window] {
        QTimer* timer = window->TimerThreadDataExchange();
        if (!timer) return;
        BackgroundTimer::SetMode(timer, BackgroundTimer::Repeating);
        BackgroundTimer::SetEnabled(timer, true);
    };
    links.RunThread = [window](bool import) {
        if (CooperativeThread* thread = import ? window->ThreadDataImport() : window->ThreadDataExport()) thread->Run();
    };
    links.TaskRuns = [window] { return BackgroundObjects::IsRunning(window, Activity::DataExchange); };
    links.OtherWritersBusy = [window] { return BusyTest::IsBusy(window, BusyScope::ImportWriters); };
    page->SetLinks(std::move(links));
}
}  // namespace DataExchangeWatch
