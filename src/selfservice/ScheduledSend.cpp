/*
 * Sends one archived mailing with a SendEngine made for it alone. Start prepares it, Watch passes
 * on cancellation and copies the counts out, and EndWithRun followed by repeated SettlePiece calls
 * closes its row. The engine stays in place after settling until Drop or the next Start.
 */
#include "selfservice/ScheduledSend.h"

#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceProgress.h"
#include "sending/SendEngine.h"
#include "storage/MyLog.h"

ScheduledSend::ScheduledSend() = default;
ScheduledSend::~ScheduledSend() = default;

bool ScheduledSend::Start(const QString& mailingId, SmtpSocket* smtp, ScheduledMailingProgress& shown) {
    m_mailingId = mailingId;
    m_engine = std::make_unique<SendEngine>();
    m_engine->SetSocket(smtp);
    SendRequest request;
    request.source = SendSource::Archive;
    request.archiveId = m_mailingId;
    request.resumedBy = ResumedBy::Program;
    if (!m_engine->Begin(request)) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WMain.ThreadSelfService: The scheduled mailing %1 could not be prepared and stays "
                                    "paused.")
                         .arg(m_mailingId));
        Drop();
        return false;
    }
    const SendProgress& m = *m_engine->Progress;
    shown.subject = m.subject;
    shown.size = double(m.mailingSize);
    shown.startTime = SelfServiceClock::Microseconds();
    return true;
}

void ScheduledSend::Drop() {
    m_engine.reset();
    m_mailingId.clear();
}

// Needs a mailing begun by Start, as the engine is used unchecked. The cancellation is set before
// the step, so that the step already finds it.
const SendProgress& ScheduledSend::Watch(bool cancelled, ScheduledMailingProgress& shown) {
    SendEngine& engine = *m_engine;
    SendProgress& m = *engine.Progress;
    if (cancelled) m.cancellationRequested = true;
    if (m.status == EngineStatus::PreparingMailing) (void)engine.Step();  // the progress shows what came of it
    if (m.recipientsTotal) {
        shown.recipientsTotal = *m.recipientsTotal;
        shown.recipientsPending = m.recipientsPending;
        shown.recipientsSent = m.recipientsSent;
        shown.recipientsFailed = m.recipientsFailed;
    }
    return m;
}

// An end state the engine reached by itself is kept; only an unfinished send takes the run's
// status, and it does so before settling begins.
void ScheduledSend::EndWithRun(EngineStatus status) {
    if (!m_engine || m_engine->Settling()) return;
    if (!SendEngine::IsEndState(m_engine->Status())) m_engine->SetStatus(status);
    m_engine->BeginSettle();
}

// The piece that completes the settling still answers true; the call after it answers false.
bool ScheduledSend::SettlePiece() {
    if (!m_engine || !m_engine->Settling()) return false;
    (void)m_engine->Step();  // Settling() says when the settling is done
    return true;
}
