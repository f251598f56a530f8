#include "mainwindow/BackgroundWatch.h"

#include "mainwindow/BackgroundObjects.h"
#include "platform/BackgroundTimer.h"
#include "platform/Localized.h"
#include "mainwindow/WMain.h"
#include "preferences/ConfigurationStatus.h"
#include "statistics/HomeScreenStatistics.h"
#include "storage/DamagedFiles.h"
#include "settings/DefaultConfiguration.h"
#include "storage/Network.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

#include <QTimer>

namespace BackgroundWatchTexts {
ONDR_SAY(BackgroundWatch, SaySettingsIncomplete, "Not ready yet: the required settings are incomplete.")
}  // namespace BackgroundWatchTexts

BackgroundWatch::BackgroundWatch(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("BackgroundWatch"));
}

// Puts the texts of a finished statistics run on the start page, then rests. A run that
// ended without its texts (a failed statement, logged by the run) leaves the labels as
// they were and the timer off as well.
void BackgroundWatch::TimerThreadHomeScreenStatistics_Action(QTimer* timer) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main || !main->StatisticsEngine()) return;
    const HomeScreenStatisticsOutput* output = main->StatisticsEngine()->Output.get();
    if (output && output->written) {
        BackgroundTimer::SetEnabled(timer, false);
        if (Label* first = main->ui().Tab1STOverallStatistics2) first->setText(output->first);
        if (Label* second = main->ui().Tab1STOverallStatistics3) second->setText(output->second);
        return;
    }
    const CooperativeThread* thread = main->ThreadHomeScreenStatistics();
    if (!thread || !thread->IsRunning()) BackgroundTimer::SetEnabled(timer, false);
}

StatusBox BackgroundWatch::HomeScreenStatus(const WMain* window) {
    using BackgroundObjects::Activity;
    const QString L = ValueForms::LineEnd();
    const QString indent = QStringLiteral("     ");
    const bool mailing = BackgroundObjects::IsRunning(window, Activity::SendMailing);
    const bool selfService = BackgroundObjects::IsRunning(window, Activity::SelfService);
    const bool dataExchange = BackgroundObjects::IsRunning(window, Activity::DataExchange);
    const QColor yellow(255, 250, 138);
    // Without its databases the program is not ready, whatever else holds.
    const QString unusable = App().DataExchange.value(QStringLiteral("UnusableDatabase")).toString();
    if (!unusable.isEmpty())
        return {QColor(255, 112, 112),
                SayProject::OverallStatsDatabaseUnusable().arg(unusable) + L + indent +
                    (App().DataExchange.value(QStringLiteral("UnusableDatabaseInUse")).toBool()
                         ? SayDamagedFiles::StartPageInUseHint()
                         : SayProject::OverallStatsDatabaseUnusableHint())};
    if (!mailing && !selfService && !dataExchange) {
        // Without the mail settings nothing can be sent or received: not ready yet. They are
        // judged as stored, and as the preferences' page marks judge them.
        if (!StoredSettingsReady()) return {yellow, BackgroundWatchTexts::SaySettingsIncomplete()};
        // The plain check only: the reliable test is for starting network work.
        if (CheckNetworkConnectivity(false) == -1)
            return {yellow, SayProject::OverallStatsReadyToUse() + L + indent + SayProject::OverallStatsNoNetworkConnection()};
        return {QColor(178, 243, 226), SayProject::OverallStatsReadyToUse()};
    }
    QString text = SayProject::OverallStatsActiveThreads();
    if (mailing) text += L + indent + SayProject::OverallStatsActiveThreadsMailing();
    if (selfService) text += L + indent + SayProject::OverallStatsActiveThreadsSelfService();
    if (dataExchange) text += L + indent + SayProject::OverallStatsActiveThreadsDataExchange();
    return {yellow, text};
}

// Every second: the status box shows ready, no network or the busy activities. Colour
// and text are written only when they change, so a steady state redraws nothing.
void BackgroundWatch::TimerThreadHomeScreenStatus_Action(QTimer* /*timer*/) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main) return;
    Rectangle* box = main->ui().Tab1Rectangle1;
    Label* label = main->ui().Tab1STOverallStatistics1;
    if (!box || !label) return;
    const StatusBox state = HomeScreenStatus(main);
    if (box->palette().color(QPalette::Window) != state.colour) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, state.colour);
        box->setPalette(palette);
    }
    if (label->text() != state.text) label->setText(state.text);
}
