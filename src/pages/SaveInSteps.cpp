#include "pages/SaveInSteps.h"

#include "platform/CooperativeThread.h"
#include "platform/Localized.h"
#include "records/ListSubscriptionRun.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/Controls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include <utility>

namespace {
// A step that takes this long (a slice of profiles whose index pages were not at hand) lets
// the event loop turn before the next one.
constexpr qint64 kLongStepMs = 10;

// The profiles done out of those the change goes through, after the wait notice.
ONDR_SAY(SaveInSteps, SayProgressOfTotal, "%1 of %2")
}  // namespace

SaveInSteps::SaveInSteps(QObject* parent, const QString& threadName, bool languages)
    : QObject(parent), m_languages(languages) {
    m_thread = new CooperativeThread(threadName, this);
    m_thread->SetStep([this] {
        if (!m_run) return false;
        QElapsedTimer took;
        took.start();
        const bool more = m_run->Step();
        if (more && m_status)
            m_status->setText(SayProject::PleaseWaitDBAccess() + u' ' + Progress(m_run->ProfilesDone(), m_total));
        // After a long step the window's other timers and input come first, never a second
        // step at once.
        if (took.elapsed() >= kLongStepMs) CooperativeThread::RestBeforeNextStep(1);
        return more;
    });
    connect(m_thread, &CooperativeThread::Finished, this, [this] { Finish(); });
    // The program ends: what the run wrote goes, before the files are backed up and closed.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { Stop(); });
}

SaveInSteps::~SaveInSteps() {
    m_told = {};
    // Rolled back here (once a worker of its transaction has ended).
    m_run.reset();
}

qint64 SaveInSteps::Done() const { return m_run ? m_run->ProfilesDone() : 0; }

QString SaveInSteps::Progress(qint64 done, qint64 total) {
    if (total <= 0) return ShownCount(done);
    // Profiles added by another process meanwhile are counted, never shown as more than all.
    return SayProgressOfTotal().arg(ShownCount(done), ShownCount(std::max(done, total)));
}

QString SaveInSteps::Counted(qint64 count, const QString& one, const QString& many) {
    return ShownCount(count) + u' ' + (count == 1 ? one : many);
}

bool SaveInSteps::Start(const ListSubscriptionTask& task, Label* status, const QList<QWidget*>& held, Told told,
                        QString* error, qint64 total) {
    return Start(task, status, held,
                 ToldOutcome([told = std::move(told)](const Outcome& outcome) {
                     if (!told) return;
                     told(outcome.ended, outcome.ended == Ended::Stored || !outcome.error.isEmpty()
                                             ? outcome.error
                                             : QStringLiteral("the change was stopped"));
                 }),
                 error, total);
}

bool SaveInSteps::Start(const ListSubscriptionTask& task, Label* status, const QList<QWidget*>& held,
                        ToldOutcome told, QString* error, qint64 total) {
    if (m_run) {
        if (error) *error = QStringLiteral("another change runs in steps");
        return false;
    }
    // A command that waited may come to its turn while the program quits without questions:
    // a change over every profile cannot begin then (the quit would stop it at once).
    if (ApplicationQuit::WithoutQuestions()) {
        if (error) *error = QStringLiteral("the quit came before the change could begin");
        return false;
    }
    auto run = std::make_unique<ListSubscriptionRun>(App().DBUserProfiles, App().DBMailingLists, &App().DBScheduler,
                                                     m_languages ? &App().DBMailingLanguages : nullptr);
    if (!run->Begin(task)) {
        if (error) *error = run->Error();
        return false;
    }
    m_run = std::move(run);
    m_total = total;
    m_status = status;
    m_told = std::move(told);
    for (QWidget* widget : held) {
        m_held.append({widget, widget->isEnabled()});
        widget->setEnabled(false);
    }
    m_thread->Run();
    return true;
}

void SaveInSteps::Stop() {
    m_told = {};
    if (m_run) {
        m_reachedByQuit = true;
        // Its commit is the worker's already: it ends on the disk or fails there.
        if (m_run->CommitBegun())
            while (m_run->Step()) m_run->WaitAside();
    }
    m_thread->Kill();  // its end (Finish) rolls a run still open back
    Finish();
}

void SaveInSteps::StopOrLetEnd() {
    if (!m_run) return;
    if (!m_run->CommitBegun()) return Stop();
    m_reachedByQuit = true;
}

void SaveInSteps::Finish() {
    if (!m_run) return;
    std::unique_ptr<ListSubscriptionRun> run = std::move(m_run);
    const bool done = run->CurrentState() == ListSubscriptionRun::State::Done;
    Outcome outcome;
    outcome.ended = done ? Ended::Stored : run->Gone() ? Ended::Gone : Ended::Failed;
    outcome.error = done ? QString() : run->Error();
    outcome.task = run->Task();
    outcome.recipients = run->Recipients();
    run.reset();  // a run stopped while open is rolled back here
    Release();
    const bool outlived = std::exchange(m_outlivedQuestion, false);
    if (std::exchange(m_reachedByQuit, false) && m_quitReached) m_quitReached(done, outlived);
    if (m_told) std::exchange(m_told, {})(outcome);
}

void SaveInSteps::Release() {
    for (const auto& [widget, enabled] : std::as_const(m_held))
        if (widget) widget->setEnabled(enabled);
    m_held.clear();
}
