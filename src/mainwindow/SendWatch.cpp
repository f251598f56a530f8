// The watch timer of a send (TimerThreadSendMailing): shows the run in its activity
// window, turns a cancel or a lost network into an end state, has the engine end the
// run, and then refreshes what the run changed.
#include "mainwindow/BackgroundWatch.h"

#include "activity/WThreadInformation.h"
#include "mainwindow/WMain.h"
#include "platform/BackgroundTimer.h"
#include "transport/ConnectionFailures.h"
#include "mainwindow/SendStarter.h"
#include "platform/EngineStatus.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"
#include "sending/SendEngine.h"
#include "sending/SendProgressText.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayThreads.h"
#include "texts/TextComposition.h"

#include <QColor>
#include <QTimer>

namespace {
const QString kLineBreak = QStringLiteral("\n");
// What a send with an archive row changes: the qualities of its recipients and the row.
// The profile list is read aside: read on the window's connection, every profile of a
// large organisation would hold the window for a second at the send's end.
constexpr RecordPages::Flags kChangedBySend{.userProfiles = true, .archive = true, .readAside = true};

void RestartPeriod(QTimer* timer) {
    if (timer) timer->start();
}

void ShowRunning(WThreadInformation* info, const QString& status) {
    info->ui().STThreadStatus->setText(status);
    info->ui().BBCancelThread->setEnabled(true);
}

// The mailing's counts once its row is settled, as the archive page and the delivery
// report give them. A send that reached its end while the server refused some recipients,
// or that a resume left some out of, ends with them in place of the completion (with
// refusals it ends red); a send that failed or was stopped keeps its reason and has them
// on the line below, so that the window counts what the other two count.
void ShowCounts(WThreadInformation* info, const SendProgress& progress, const SendJournal::SettleResult& settled,
                bool success) {
    const QString counts = TextComposition::ArchiveStatisticsLine(
        settled.mailingStatus,
        TextComposition::CountsOfSettled(settled.pending, settled.delivered, settled.failed, settled.notSent));
    if (!success) {
        info->ui().STThreadInformation->setText(info->ui().STThreadInformation->text() + kLineBreak + counts);
        info->FitInformation();
        return;
    }
    const bool refused = settled.failed > 0;
    if (refused) {
        info->SetStatusColour(QColor(255, 0, 0));
        info->ui().STThreadStatus->setText(WThreadInformation::SayStatusSomeRefused());
    }
    info->ui().STThreadInformation->setText(GetSendMailingStatus(progress) + kLineBreak + kLineBreak +
                                            (refused ? QStringLiteral("✘ ") : QStringLiteral("✔ ")) + counts);
    info->FitInformation();
}

// The activity window at the end of a run: ready or failed, and why.
void ShowEnd(WThreadInformation* info, const SendProgress& p, EngineStatus status, const SendRequest& request) {
    if (!info) return;
    const bool success = status == EngineStatus::Finished;
    const bool preview = request.source == SendSource::Preview;
    info->SetStatusColour(success ? QColor(0, 153, 114) : QColor(255, 0, 0));
    info->ui().STThreadStatus->setText(success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
    QString text;
    if (success && preview) {
        text = QStringLiteral("✔ ") + SayThreads::InfoMailingPreviewTaskCompleted();
    } else {
        // A mailing waits in the archive for "Resume delivery"; a preview has nothing to resume.
        const QString reason =
            BackgroundWatch::EndReason(status, SayThreads::InfoMailingTaskCompleted(), p.failureCause,
                                       HasArchiveRow(request.source));
        text = GetSendMailingStatus(p) + kLineBreak + kLineBreak + (success ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) +
               reason;
    }
    info->ui().STThreadInformation->setText(text);
    info->FitInformation();
    info->ui().PBTask->Maximum = 100;
    info->ui().PBTask->Value = success ? 100 : 0;
    info->ui().BBCancelThread->setEnabled(true);
    info->ui().BBCancelThread->setText(Say1::Close());
}
}  // namespace

QString BackgroundWatch::EndReason(EngineStatus status, const QString& completed, const QString& failureCause,
                                   bool resumable) {
    const ConnectionFailures::Refusal refusal = status == EngineStatus::NetworkFailure
                                                    ? ConnectionFailures::RefusalOf(failureCause)
                                                    : ConnectionFailures::Refusal::None;
    const bool refused = refusal != ConnectionFailures::Refusal::None;
    const bool logIn = refusal == ConnectionFailures::Refusal::LogInDenied;
    QString reason = status == EngineStatus::Finished              ? completed
                     : status == EngineStatus::MailDatabaseFailure ? SayThreads::InfoDatabaseError()
                     : logIn                                       ? WThreadInformation::SayLogInRefused()
                     : refused                                     ? WThreadInformation::SayServerRefused()
                     : status == EngineStatus::NetworkFailure      ? SayThreads::InfoSocketError()
                                                                   : SayThreads::UserRequestedCancellation();
    if (status == EngineStatus::NetworkFailure && !failureCause.isEmpty())
        reason += kLineBreak + ConnectionFailures::Shown(failureCause);
    if (refused) reason += kLineBreak + WThreadInformation::RefusalAdvice(refusal, resumable);
    return reason;
}

void BackgroundWatch::TimerThreadSendMailing_Action(QTimer* timer) {
    auto* main = qobject_cast<WMain*>(parent());
    if (!main) return;
    SendEngine* engine = main->SendMailingEngine();
    if (!engine || !engine->Progress) return;
    const SendProgress& p = *engine->Progress;
    const EngineStatus status = p.status;
    WThreadInformation* info = WThreadSendMailingInfo;
    const bool cancel = p.cancellationRequested;

    if (status == EngineStatus::PreparingMailing) {
        if (!info) return;
        ShowRunning(info, SayThreads::StatusInitializeMailing());
        // Before the recipients are chosen the bar only shows that work goes on.
        const qint64 total = p.recipientsTotal.value_or(1);
        if (total == 1) {
            info->ui().PBTask->Maximum = 0;
        } else {
            info->ui().PBTask->Maximum = int(total);
            info->ui().PBTask->Value = int(p.messagesPrepared);
        }
        if (cancel) {
            engine->SetStatus(EngineStatus::Cancelled);
            RestartPeriod(timer);
        }
        return;
    }
    if (status == EngineStatus::SendingMails) {
        if (info) {
            ShowRunning(info, SayThreads::StatusSendingMails());
            const qint64 total = p.recipientsTotal.value_or(0);
            info->ui().PBTask->Maximum = total == 1 ? 0 : int(total);
            info->ui().PBTask->Value = int(total - p.recipientsPending);
            info->ui().STThreadInformation->setText(GetSendMailingStatus(p));
        }
        if (CheckNetworkConnectivity(false) != 1 || p.smtp == SocketStatus::Failed) {
            engine->SetStatus(EngineStatus::NetworkFailure);
            RestartPeriod(timer);
        }
        if (cancel) {
            engine->SetStatus(EngineStatus::Cancelled);
            RestartPeriod(timer);
        }
        return;
    }
    if (!SendEngine::IsEndState(status)) return;

    // The engine ends the run, a part per tick: after a cancel the message on the wire
    // finishes first; then the socket stops and the row is settled through the send's
    // thread, a piece per step. The watch stays on (the send counts as busy) until the
    // end is done, and shows the end as soon as the run has stopped.
    const SendEngine::EndState end = engine->EndStep(main->ThreadSendMailing());
    if (end == SendEngine::EndState::Waiting) return;
    if (!m_sendEnding) {
        m_sendEnding = true;
        ShowEnd(info, p, status, engine->Request());
        m_formUnchanged = SendStarter::FormHoldsSentMailing(main, engine->Request());
    }
    if (end == SendEngine::EndState::Settling) return;
    m_sendEnding = false;
    BackgroundTimer::SetEnabled(timer, false);
    EndSettledSend(main, engine, status);
}

void BackgroundWatch::EndSettledSend(WMain* main, SendEngine* engine, EngineStatus status) {
    const SendSource source = engine->Request().source;
    const bool success = status == EngineStatus::Finished;
    const bool formUnchanged = m_formUnchanged;
    const SendJournal::SettleResult settled = engine->SettledResult();
    if (WThreadInformation* info = WThreadSendMailingInfo;
        info && source != SendSource::Preview && settled.ok && settled.rowFound &&
        (!success || settled.failed > 0 || settled.notSent > 0))
        ShowCounts(info, *engine->Progress, settled, success);
    if (source == SendSource::Mailing) {
        // A form edited during the send keeps its content and stays unsaved; so does a
        // mailing whose run failed before its archive row was stored (nothing else holds it).
        const bool stored = status != EngineStatus::MailDatabaseFailure || App().DBMailArchive
                                                .SelectValue(QStringLiteral("SELECT COUNT(*) FROM Archive WHERE Identifier = ?"),
                                                             {engine->Request().archiveId})
                                                .toInt() > 0;
        if (formUnchanged && stored) {
            main->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
            main->DBStatus.insert(QStringLiteral("UnsavedActionsTabMailing"), false);
        }
        main->RefreshTabs(kChangedBySend);
    } else if (source == SendSource::Archive) {
        main->RefreshTabs(kChangedBySend);
    }
    if (success) {
        if (main->ui().PPContents && main->ui().PPContents->currentIndex() == 0) {
            main->StartHomeScreenStatistics();
        }
    }
}
