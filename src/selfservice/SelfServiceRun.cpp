/*
 * Drives one self-service run as a state machine: a caller repeats Step(), which does a small
 * piece of work for the phase in m_phase and returns true while more follows. Socket events arrive
 * between steps and write into the shared Progress, where the next step finds counts, failures and
 * cancellation. Step functions end a run by writing an end state and returning false. EndStep() or
 * Finish() then carries out the end work, for which the phase becomes Finishing and the same
 * Step() is used again. Begin() has to come before the first step, and SetSockets() before the
 * phase Start runs.
 */
#include "selfservice/SelfServiceRun.h"

#include "transport/ConnectionFailures.h"
#include "platform/CooperativeThread.h"

#include "settings/Settings.h"


#include "platform/DateTimes.h"
#include "selfservice/CommandMailEffect.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/CommandUnit.h"
#include "selfservice/HandledMails.h"
#include "selfservice/HandledMailsPrune.h"
#include "selfservice/ProfileCleanup.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/RunDateStamp.h"
#include "selfservice/ScheduledMailingsSearch.h"
#include "selfservice/ScheduledSend.h"
#include "selfservice/SelfServiceClock.h"
#include "sending/SendEngine.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "mail/MailServerSetup.h"


namespace {
// why: what the engine or the transaction said, already in its words.
void LogRunError(const QString& what, const QString& why) {
    // The colon and the reason are added only for a non-empty reason, so an error without detail
    // does not end in a dangling separator.
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMain.ThreadSelfService: ") + what + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
}
}  // namespace

// The callback handed to m_replies reaches Progress and m_phase through End(). Both are declared
// before m_replies in the class, so they are constructed before it and destroyed after it. Keep
// that order when members are moved. An error reported with endsRun false is logged and the run
// goes on.
SelfServiceRun::SelfServiceRun(QObject* parent)
    : QObject(parent), m_replies([this](const QString& what, const QString& why, bool endsRun) {
          LogRunError(what, why);
          if (endsRun) End(EngineStatus::MailDatabaseFailure);
      }) {
    setObjectName(QStringLiteral("SelfServiceRun"));
    Schedule.runNow = Settings::Flag(SettingKey::SelfServiceRunAtStartup, true);
    // Until a first run has ended, the time of construction stands as the last execution;
    // FinishStep() replaces it.
    Schedule.lastExecution = SelfServiceClock::Microseconds();
}

// Called in the destructor's body, while the members are still alive: a failure reported meanwhile
// goes through the constructor's callback into this object.
SelfServiceRun::~SelfServiceRun() { m_replies.EndRemovals(); }

// A null pointer leaves the matching socket as it was. For POP3 the old socket is disconnected
// from this object before the new one is connected, so setting the same socket twice does not
// deliver the unique ids twice. That disconnect covers every signal of the old socket to this
// object, so slots connected by a caller have to be connected again afterwards.
void SelfServiceRun::SetSockets(Pop3Socket* pop3, SmtpSocket* smtp) {
    if (smtp) m_smtp = smtp;
    if (!pop3) return;
    if (m_retrieval.Socket()) disconnect(m_retrieval.Socket(), nullptr, this, nullptr);
    m_retrieval.SetSocket(pop3);
    connect(pop3, &Pop3Socket::UniqueIdsListed, this,
            [this](const QMap<int, QString>& ids) { m_retrieval.UniqueIdsListed(ids); });
}

// The old unit is ended before anything is replaced, because a failed commit writes
// MailDatabaseFailure into whatever Progress points to and sets the phase to Done. Done later, it
// would end the new run before its first step.
void SelfServiceRun::Begin(const SelfServiceRequest& request) {
    (void)UnitPending(true);  // a unit of the run before is its own
    // A new object rather than a reset one: whoever still holds the pointer of the run before
    // keeps that run's final state unchanged.
    Progress = std::make_shared<SelfServiceProgress>();
    MailsReceived.clear();
    ScheduledMailings.clear();
    P().request = request;
    P().status = request.automatic ? EngineStatus::Waiting : EngineStatus::ReadingCommandMails;
    m_phase = Phase::Start;
    m_finished = false;
    // The finished flag, the clean-up and the stamp belong to one run. If they were left from the
    // run before, BeginFinish() would refuse to start the end work, or FinishStep() would take the
    // date as already stamped.
    m_cleanup.reset();
    m_stamp.Reset();
}

EngineStatus SelfServiceRun::Status() const { return Progress ? Progress->status : EngineStatus::Waiting; }

void SelfServiceRun::SetStatus(EngineStatus status) {
    if (Progress) P().status = status;
}

// An empty cause does not take the place, so a later event that knows more can still fill it.
void SelfServiceRun::NoteFailureCause(const QString& cause) {
    if (Progress && P().failureCause.isEmpty()) P().failureCause = cause;
}

// The result is false in every case, so that a step can write "return End(...)" and thereby both
// set the state and tell its caller that no step follows. Without a Progress only the phase
// changes.
bool SelfServiceRun::End(EngineStatus status) {
    // The replies' removals under way or due end in the end's steps (FinishStep), their
    // commits waiting for the disk on a worker.
    SetStatus(status);
    m_phase = Phase::Done;
    return false;
}

bool SelfServiceRun::DatabaseFailure(const QString& what, const EngineFailure& failure) {
    LogRunError(what, failure.Failed() ? EngineErrorText(failure) : QString());
    return End(EngineStatus::MailDatabaseFailure);
}

bool SelfServiceRun::NetworkUp() const { return CheckNetworkConnectivity(false) == 1; }

bool SelfServiceRun::Cancelled() const { return Progress && Progress->cancellationRequested; }

// P() dereferences Progress without a test, so the calling handlers check it first. The status
// written here is picked up by the next Step(), which then stops.
void SelfServiceRun::Pop3Failed(const QString& cause) {
    SetStatus(EngineStatus::NetworkFailure);
    P().pop3 = SocketStatus::Failed;
    NoteFailureCause(cause);
}

// --- the steps -----------------------------------------------------------------------

bool SelfServiceRun::Step() {
    if (!Progress || m_phase == Phase::Done || m_phase == Phase::Idle) return false;
    // This test has to come before the one for an end state below: during the end work the status
    // already is an end state, and the run would jump to Done with the stamp, the clean-up and the
    // settling left undone.
    if (m_phase == Phase::Finishing) return FinishStep(false);
    // Nothing of the run moves on while the last mail's unit is not yet on the disk.
    if (UnitPending(false)) return true;
    // An end state written by a socket event ends the thread at its next step.
    if (IsEndState(Status())) {
        // This also catches a commit that failed in the UnitPending() call just above, which
        // returns false for failure as well as for success and leaves the difference in the
        // status.
        m_phase = Phase::Done;
        return false;
    }
    switch (m_phase) {
    case Phase::Start:
        return StartRun();
    case Phase::WaitLogin:
        return WaitLogin();
    case Phase::WaitUniqueIds:
    case Phase::WaitRetrieval:
    case Phase::WaitQuit: {
        // The awaited result is looked at before the network and the cancellation. A phase whose
        // answer has already arrived therefore moves on, and a lost connection or a cancellation
        // counts here only while something is still awaited.
        const bool ready = m_phase == Phase::WaitUniqueIds ? m_retrieval.Listed()
                           : m_phase == Phase::WaitRetrieval ? m_retrieval.Retrieved()
                                                             : m_retrieval.Closed();
        if (!ready) {
            if (!NetworkUp() || P().pop3 == SocketStatus::Failed)
                return End(EngineStatus::NetworkFailure);
            if (Cancelled()) return End(EngineStatus::Cancelled);
            return true;
        }
        if (m_phase == Phase::WaitUniqueIds) {
            // While the pruning has pieces left, the phase stays WaitUniqueIds and the next step
            // comes back here. FinishStep() calls the same object again to bring its work to an
            // end.
            if (m_prune.Step(App().DBMailArchive, m_retrieval.Mailbox(), m_retrieval.UniqueIds(), false)) return true;
            m_phase = Phase::Retrieve;
        } else if (m_phase == Phase::WaitRetrieval) {
            m_phase = Phase::Handle;
        } else {
            m_phase = Phase::Search;
        }
        return true;
    }
    case Phase::Retrieve:
        m_retrieval.RetrieveAll();
        m_phase = Phase::WaitRetrieval;
        return true;
    case Phase::Handle:
        // HandleOne() raises the counter before it uses it. With 3 mails, the steps at counter 0,
        // 1 and 2 handle mails 1, 2 and 3, and the step at 3 sends the QUIT; an empty mailbox gets
        // there at once. A POP3 server removes marked mails only at QUIT, and since no phase runs
        // while a unit is pending, the last mail's mark is set by then.
        if (m_counter >= m_retrieval.Total()) {
            m_retrieval.Quit();
            m_phase = Phase::WaitQuit;
            return true;
        }
        if (!NetworkUp() || P().pop3 == SocketStatus::Failed)
            return End(EngineStatus::NetworkFailure);
        if (Cancelled()) return End(EngineStatus::Cancelled);
        // Another commit holds a file the mail's unit writes: the mail waits for its end.
        if (CommandUnit::WouldWait()) return true;
        return HandleOne();
    case Phase::Search:
        return SearchStep();
    case Phase::ListScheduled:
        return ListScheduled();
    case Phase::Replies:
        return StartReplies();
    case Phase::WaitReplies:
        return WaitReplies();
    case Phase::ScheduledNext:
        return StartScheduled();
    case Phase::WaitScheduled:
        return WaitScheduled();
    case Phase::SettleScheduled:
        return SettleScheduled();
    case Phase::Finishing:
    case Phase::Idle:
    case Phase::Done:
        break;
    }
    return false;
}

bool SelfServiceRun::StartRun() {
    // Taken once and used for the effects, the records and the search for due mailings, so a run
    // that passes midnight keeps working with a single date.
    m_runDate = SelfServiceClock::Now();
    Attachments.clear();
    m_retrieval.Reset();
    ScheduledMailings.clear();
    m_counter = 0;
    m_prune.Rearm();
    m_search.reset();
    m_replies.Clear();
    m_loginWithheld = false;
    m_scheduled.Drop();
    SetStatus(EngineStatus::ReadingCommandMails);
    P().repliesSent = P().repliesFailed = P().repliesExpired = 0;
    P().counts = {};
    // m_smtp is a QPointer and turns null when its socket is destroyed, so this also covers a
    // socket that was set but has gone since.
    if (!m_retrieval.Socket() || !m_smtp) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadSelfService: The mail sockets are missing."));
        return End(EngineStatus::NetworkFailure);
    }
    // The table is made before the connection is opened: pruning and HandleOne() both depend on
    // it, and a database that cannot provide it ends the run before the mail server is contacted.
    if (!HandledMails::EnsureTable(App().DBMailArchive))
        return DatabaseFailure(QStringLiteral("The table of handled mails could not be made"),
                               App().DBMailArchive.LastFailure());
    m_retrieval.Connect();
    m_phase = Phase::WaitLogin;
    return true;
}

bool SelfServiceRun::WaitLogin() {
    // This tests whether a count has arrived, not whether it is zero: 0 mails is an answer too.
    // When List() returns false there are no unique ids to wait for, and Handle follows directly.
    if (!P().inboxTotal) {
        if (!NetworkUp() || P().pop3 == SocketStatus::Failed)
            return End(EngineStatus::NetworkFailure);
        if (Cancelled()) return End(EngineStatus::Cancelled);
        return true;
    }
    m_phase = m_retrieval.List(*P().inboxTotal) ? Phase::WaitUniqueIds : Phase::Handle;
    return true;
}

bool SelfServiceRun::HandleOne() {
    const int number = ++m_counter;
    P().inboxProcessed = number;
    const QString uid = m_retrieval.UniqueId(number);
    // There are three outcomes: known, unknown, and no value when the record could not be read.
    // The last one must not pass for unknown, or a mail already handled would have its effect a
    // second time.
    const std::optional<bool> known = HandledMails::IsKnown(App().DBMailArchive, m_retrieval.Mailbox(), uid);
    if (!known)
        return DatabaseFailure(QStringLiteral("The record of handled mails could not be read"),
                               App().DBMailArchive.LastFailure());
    if (*known) {
        // Handled by a run that was cut off before its QUIT: only its deletion is left.
        m_retrieval.Delete(number);
        Q_EMIT ProgressChanged();
        return true;
    }

    // POP3 numbers start at 1 and the list at 0, so mail 3 is read from index 2. QList::value()
    // yields an empty array for an index outside the list instead of failing.
    const ReceivedMail mail = ReceivedMail::FromRaw(MailsReceived.value(number - 1));
    CommandMailInfo info;
    AnalysisFailure failure;
    // The analysis runs before the unit is begun, so a failure has no open unit to roll back. Any
    // result other than Failed goes on to Apply(), and the mail gets its record whatever the
    // analysis made of it.
    const AnalysisResult result = AnalyzeCommandMail(mail, info, P().counts, &failure);
    if (result == AnalysisResult::Failed)
        return DatabaseFailure(QStringLiteral("The command mail %1 could not be analysed (%2)").arg(number).arg(failure.step),
                               failure.engine);

    // Held on the heap because the unit outlives this call: its commit goes on after HandleOne()
    // has returned, and m_unit then owns it.
    auto owned = std::make_unique<CommandUnit>();
    CommandUnit& unit = *owned;
    if (!unit.Begin()) return DatabaseFailure(QStringLiteral("The unit of command mail %1 could not begin").arg(number), {});
    if (const std::optional<CommandMailEffect::Failure> failed =
            CommandMailEffect::Apply(unit, info, result, number, m_runDate))
        return DatabaseFailure(failed->what, failed->detail);
    // Apply() may report no failure and still leave the unit closed. Without this test the mail
    // could be recorded as handled although its effect was rolled back, and the next run would
    // only delete it.
    if (!unit.IsOpen())
        return DatabaseFailure(QStringLiteral("The unit of command mail %1 was rolled back").arg(number), {});
    Database& db = unit.Connection();
    if (!HandledMails::Record(db, m_retrieval.Mailbox(), uid, m_runDate)) {
        // Read before the rollback, which works on the same connection and may replace the last
        // failure.
        const EngineFailure detail = db.LastFailure();
        unit.Rollback();
        return DatabaseFailure(QStringLiteral("Command mail %1 could not be recorded").arg(number), detail);
    }
    // The commit waits for the disk on a worker; the next steps see it through.
    if (!unit.BeginCommit())
        return DatabaseFailure(QStringLiteral("The unit of command mail %1 could not be committed").arg(number), {});
    m_unit = std::move(owned);
    // The number is kept for UnitPending(), which marks the mail for deletion once the commit is
    // through.
    m_unitMail = number;
    return true;
}

// False means that nothing is pending: there was no unit, or it was committed, or its commit
// failed. A caller that needs to know about the failure has to look at the status afterwards.
bool SelfServiceRun::UnitPending(bool wait) {
    if (!m_unit) return false;
    CommandUnit::CommitState state = m_unit->CommitStep();
    while (wait && state == CommandUnit::CommitState::Working) {
        m_unit->WaitCommit();
        state = m_unit->CommitStep();
    }
    if (state == CommandUnit::CommitState::Working) return true;  // (the step rests while it waits for the disk)
    // The unit is let go before the outcome is acted on. A slot connected directly to
    // ProgressChanged runs inside the emit below, and if it came back here it would find no unit
    // and not mark the mail twice.
    m_unit.reset();
    const int number = m_unitMail;
    if (state == CommandUnit::CommitState::Failed) {
        (void)DatabaseFailure(QStringLiteral("The unit of command mail %1 could not be committed").arg(number), {});
        return false;
    }
    // Marked only now, so a failed commit leaves the mail on the server for another run. If the
    // run is cut off before QUIT, the record just committed keeps the mail from being handled
    // again.
    m_retrieval.Delete(number);
    Q_EMIT ProgressChanged();
    return false;
}

bool SelfServiceRun::SearchStep() {
    // With the setting off, the listing is skipped along with the search. ScheduledMailings then
    // stays empty, and the run finishes after the replies.
    if (!Settings::Flag(SettingKey::ScheduledMailingsStatus)) {
        m_phase = Phase::Replies;
        return true;
    }
    if (!m_search) {
        SetStatus(EngineStatus::SearchingScheduledMailings);
        bool ok = false;
        const QVariant stored = App().DBScheduler.SelectValue(
            QStringLiteral("SELECT LastScheduledMailingsExecutionDate FROM Statistics LIMIT 1"), {}, &ok);
        if (!ok)
            return DatabaseFailure(QStringLiteral("The Statistics record could not be read"),
                                   App().DBScheduler.LastFailure());
        // A missing row or a malformed date counts as due.
        const QDateTime last = ParseSqlDateTime(stored.toString());
        // A full day has to have passed, not just a change of date. After a search on 1 May at
        // 10:00, a run on 2 May at 10:00 is not yet due, while one a second later is.
        const bool due = !stored.isValid() || !last.isValid() || m_runDate > last.addDays(1);
        if (!due) {
            P().scheduledSearchAlreadyDone = true;
            // The listing follows even when no search is due, since mailings queued earlier may
            // still be paused in the archive and waiting to be sent.
            m_phase = Phase::ListScheduled;
            return true;
        }
        P().lookingForScheduledMailings = true;
        m_search = std::make_unique<ScheduledMailingsSearch>(m_runDate.date());
        return true;
    }
    if (Cancelled()) {
        m_search->Cancel();
        (void)m_search->Step();  // a cancelled search ends in this step, whatever it says
        return End(EngineStatus::Cancelled);
    }
    // The result is read only after Step() has returned false; until then the phase stays Search
    // and m_search is kept between the steps.
    if (m_search->Step()) return true;
    switch (m_search->Result().status) {
    case ScheduledSearchResult::Queued:
        P().scheduledSearchComplete = true;
        break;
    case ScheduledSearchResult::AlreadyDone:
        P().scheduledSearchAlreadyDone = true;
        break;
    case ScheduledSearchResult::Cancelled:
        return End(EngineStatus::Cancelled);
    case ScheduledSearchResult::Failed:
        return DatabaseFailure(QStringLiteral("The search for due scheduled mailings failed"), {});
    }
    m_phase = Phase::ListScheduled;
    return true;
}

bool SelfServiceRun::ListScheduled() {
    bool ok = false;
    const auto rows = App().DBMailArchive.Select(
        QStringLiteral("SELECT Identifier FROM Archive WHERE MailingOrigin = 'SCHEDULER' AND MailingStatus = 'PAUSED'"),
        {}, &ok);
    if (!ok)
        return DatabaseFailure(QStringLiteral("The paused scheduled mailings could not be read"),
                               App().DBMailArchive.LastFailure());
    if (rows.isEmpty()) P().noScheduledMailings = true;
    else P().scheduledMailingsTotal = int(rows.size());
    for (const DatabaseRow& row : rows) ScheduledMailings << row.Text(QStringLiteral("Identifier"));
    m_phase = Phase::Replies;
    return true;
}

void SelfServiceRun::ConfigureSmtp() {
    // The result is kept for the ServerError handler, where it decides whether a refused reply
    // counts as that reply's failure or ends the whole run.
    m_loginWithheld = MailServerSetup::Apply(*m_smtp, MailServerSetup::SmtpFrom(App().ConfigDetails),
                                             MailServerSetup::UnencryptedLogin::Withheld);
}

bool SelfServiceRun::StartReplies() {
    // No End() is called here when the value is missing: the queue reports its errors through the
    // callback given to it in the constructor.
    const std::optional<int> queued = m_replies.Load(P());
    if (!queued) return false;
    // One set-up serves both the replies and the scheduled mailings, so it is made when either has
    // something to send.
    if (*queued > 0 || !ScheduledMailings.isEmpty()) ConfigureSmtp();
    SetStatus(EngineStatus::SendingReplies);
    P().task = SelfServiceTask::CommandMailReplies;
    if (*queued == 0) {
        P().smtp = SocketStatus::AllSent;
        m_phase = Phase::ScheduledNext;
        return StartScheduled();
    }
    m_phase = Phase::WaitReplies;
    if (!m_replies.ReadAhead(P())) return false;
    m_replies.SendNext(P(), m_smtp);
    // SendNext() gives no result to test here, so an end state written while it ran is what tells
    // that the run must stop.
    return !IsEndState(Status());
}

bool SelfServiceRun::WaitReplies() {
    // Removals come first, and while they are under way nothing further is read ahead. When no
    // reply is left to send, the phase still waits for them before it moves on to the scheduled
    // mailings.
    const bool removing = m_replies.StepRemovals(P());
    if (IsEndState(Status())) return End(Status());
    if (!removing && !m_replies.ReadAheadWhenLow(P())) return false;
    if (!m_replies.WorkLeft()) {
        if (removing) return true;
        m_phase = Phase::ScheduledNext;
        return true;
    }
    // Only the status is set, so the cancellation test below can still replace it. With the
    // network gone and a cancellation asked for, the run ends as Cancelled when no reply is in
    // flight, and as NetworkFailure when one is.
    if (!NetworkUp() || P().smtp == SocketStatus::Failed)
        SetStatus(EngineStatus::NetworkFailure);
    // A cancellation waits for the outcome of the reply on the wire, so that a reply the
    // server accepted is never sent again by the next run.
    if (Cancelled() && !m_replies.InFlight()) SetStatus(EngineStatus::Cancelled);
    if (IsEndState(Status())) return End(Status());
    if (!m_replies.InFlight()) m_replies.SendNext(P(), m_smtp);
    return true;
}

// --- scheduled mailings --------------------------------------------------------------

bool SelfServiceRun::StartScheduled() {
    m_scheduled.Drop();
    // Tested before the cancellation: a request that arrives after the last mailing has been dealt
    // with still leaves the run Finished, and so it gets its date stamp and clean-up.
    if (ScheduledMailings.isEmpty()) return End(EngineStatus::Finished);
    // Between two mailings the status stays SendingScheduledMailing instead of falling back to
    // preparing. The task was set on the way to the first one, and the SMTP handlers use it to
    // choose where an event goes.
    if (Status() != EngineStatus::SendingScheduledMailing) {
        SetStatus(EngineStatus::PreparingScheduledMailings);
        P().task = SelfServiceTask::ScheduledMailings;
    }
    if (Cancelled()) return End(EngineStatus::Cancelled);
    // The last listed is sent first; one that cannot be prepared leaves the next to the next step.
    if (!m_scheduled.Start(ScheduledMailings.takeLast(), m_smtp, P().mailing)) return true;
    SetStatus(EngineStatus::SendingScheduledMailing);
    m_phase = Phase::WaitScheduled;
    return true;
}

bool SelfServiceRun::WaitScheduled() {
    SendEngine& engine = *m_scheduled.Engine();
    const SendProgress& m = m_scheduled.Watch(Cancelled(), P().mailing);
    // This is the mailing's own status, kept apart from the run's. A finished mailing must not
    // finish the run, because others may still be listed.
    const EngineStatus now = m.status;
    // The archive row is settled from the journal a piece per step; after a failure the
    // end of the run does it.
    if (now == EngineStatus::Finished) {
        m_phase = engine.BeginSettle() ? Phase::SettleScheduled : Phase::ScheduledNext;
        return true;
    }
    if (now == EngineStatus::MailDatabaseFailure) {
        // The settling is only begun here; its pieces are carried out by SettlePiece() in
        // FinishStep().
        engine.BeginSettle();
        return DatabaseFailure(QStringLiteral("The scheduled mailing %1 failed").arg(m_scheduled.MailingId()), {});
    }
    if (!NetworkUp() || P().smtp == SocketStatus::Failed || now == EngineStatus::NetworkFailure) {
        SetStatus(EngineStatus::NetworkFailure);
        NoteFailureCause(m.failureCause);  // the mailing's send knows why its server failed
    }
    if (Cancelled() && !engine.MessageInFlight()) SetStatus(EngineStatus::Cancelled);
    if (IsEndState(Status())) return End(Status());
    return true;
}

bool SelfServiceRun::SettleScheduled() {
    if (m_scheduled.SettlePiece()) return true;
    m_phase = Phase::ScheduledNext;
    return true;
}

// --- the end -------------------------------------------------------------------------

bool SelfServiceRun::BeginFinish() {
    // The end work starts once for each Begin(). True goes only to the call that started it, which
    // is how EndStep() knows that it has to run the thread again.
    if (m_finished || !Progress) return false;
    m_finished = true;
    m_finishOk = true;
    // The last mail's unit ends first: committed, its mail is marked for deletion.
    (void)UnitPending(true);
    m_cancelledBeforeEnd = Cancelled();
    // Read after the pending unit has ended, because a commit that fails there changes the status,
    // and the treatment of the SMTP socket and of the current mailing depends on it.
    const EngineStatus status = Status();
    m_retrieval.Close();
    if (m_smtp) {
        // After a finished run the session is closed in an orderly way. After any other end the
        // messages still queued in the socket are deleted before it is closed, so they are not
        // left there for a later connection.
        if (status == EngineStatus::Finished && m_smtp->IsConnected()) {
            m_smtp->DisconnectFromServer();
        } else if (status != EngineStatus::Finished) {
            m_smtp->DeleteAllMessages();
            m_smtp->Close();
        }
    }
    m_replies.Clear();
    // The row of the mailing being sent: written from its recipient journal (a settling
    // already begun goes on where it stands). A send still under way ends with the run, and
    // as the run ended: by the user's word, or cut off by a failure.
    m_scheduled.EndWithRun(status);
    // Replaces the Done left by End(), so that Step() leads to FinishStep() from now on.
    m_phase = Phase::Finishing;
    return true;
}

// Each call starts again from the top and passes over the parts already done, which keeps their
// order. With wait true, parts are brought to their end within the call, but a true result still
// asks for another one; Finish() loops for that reason.
bool SelfServiceRun::FinishStep(bool wait) {
    // The replies the server accepted leave the queue first, as the run left them; the
    // records of mails no longer in the mailbox end their commit.
    if (wait) m_replies.EndRemovals();
    else if (m_replies.StepRemovals(P(), true)) return true;
    if (m_prune.Step(App().DBMailArchive, m_retrieval.Mailbox(), m_retrieval.UniqueIds(), wait)) return true;
    if (m_scheduled.SettlePiece()) return true;
    m_scheduled.Drop();
    if (Status() == EngineStatus::Finished && !m_stamp.Stamped()) {
        const RunDateStamp::State state = m_stamp.Step(wait);
        if (state == RunDateStamp::State::Working) return true;
        if (state == RunDateStamp::State::Failed) {
            m_finishOk = false;
            return true;
        }
    }
    if (Status() == EngineStatus::Finished && !m_cleanup && m_stamp.Stamped()) {
        m_cleanup = std::make_unique<ProfileCleanupRun>();
        return true;
    }
    if (m_cleanup) {
        // A quit asked for after the run's end does not wait for the clean-up.
        if (Cancelled() && !m_cancelledBeforeEnd) m_cleanup->Cut();
        if (wait) m_cleanup->RunToEnd();
        else if (m_cleanup->Step()) return true;
        if (!m_cleanup->Succeeded()) m_finishOk = false;
        // From here the call runs on to Done. Returning true instead would bring the next step to
        // the test above with no clean-up held and the date stamped, and a second clean-up would
        // start.
        m_cleanup.reset();
    }
    // Written for failed and cancelled runs as well, and at the end of the run rather than at its
    // start.
    Schedule.lastExecution = SelfServiceClock::Microseconds();
    m_phase = Phase::Done;
    return false;
}

bool SelfServiceRun::Finish() {
    // With no run, or with the end work already complete, there is nothing to do and the result is
    // true; the outcome of an earlier end is read from FinishSucceeded().
    if (!BeginFinish() && !Finishing()) return true;
    while (FinishStep(true)) {
    }
    return m_finishOk;
}

bool SelfServiceRun::EndStep(CooperativeThread* thread) {
    // True here means that the run has not reached its end state yet, so the watch keeps calling.
    if (!Progress || !IsEndState(Status())) return true;
    if (!m_finished) {
        // The last mail's unit ends first, by its worker's end: the watch comes back for the
        // rest rather than wait here for the disk.
        if (UnitPending(false)) return true;
        if (thread && thread->IsRunning()) thread->Kill();
        // The sockets now; the mailing's row, the stamps and the clean-up in steps.
        if (BeginFinish() && thread) {
            // The thread was stopped above so that no step of the run falls into BeginFinish().
            // Run again, it finds the phase Finishing and does the rest piece by piece. Without a
            // thread, Finish() below does it all in this call.
            thread->Run();
            return true;
        }
    } else if (Finishing() && thread && thread->IsRunning()) {
        return true;
    }
    Finish();  // whatever a stopped thread has left
    return false;
}

// --- POP3 events ---------------------------------------------------------------------

void SelfServiceRun::SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* socket) {
    if (!Progress) return;
    P().pop3 = SocketStatus::Connected;
    m_retrieval.LoggedIn(socket);
}

void SelfServiceRun::SocketReceiveMailsSelfService_MessageCount(Pop3Socket* /*socket*/, int count) {
    // WaitLogin() moves on when this count is there; the log-in event alone is not enough.
    if (Progress) P().inboxTotal = count;
}

void SelfServiceRun::SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* socket, int number, const QByteArray& message) {
    if (Progress && m_retrieval.TopRetrieved(socket, number, message)) Q_EMIT ProgressChanged();
}

void SelfServiceRun::SocketReceiveMailsSelfService_ServerError(Pop3Socket* /*socket*/, int code, const QString& text) {
    if (!Progress) return;
    if (const std::optional<QString> cause = m_retrieval.Refused(code, text)) Pop3Failed(*cause);
}

void SelfServiceRun::SocketReceiveMailsSelfService_Disconnected(Pop3Socket* socket) {
    if (!Progress) return;
    // When the failure has already been recorded, the retrieval is told so, and the close that
    // follows an error can be told apart from a connection lost without warning.
    const bool reported = IsEndState(Status()) && P().pop3 == SocketStatus::Failed;
    if (const std::optional<QString> cause = m_retrieval.Disconnected(socket, reported)) Pop3Failed(*cause);
}

// --- SMTP events ---------------------------------------------------------------------

void SelfServiceRun::SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* socket, const QString& greeting) {
    if (!Progress) return;
    // Method 2 needs no listen step: the socket's TLS set-up covers it.
    P().smtp = SocketStatus::Connected;
    // Replies and mailings share one socket, so the task decides whose event this is. The engine
    // is tested too, because none is held between two mailings.
    if (m_scheduled.Engine() && P().task == SelfServiceTask::ScheduledMailings)
        m_scheduled.Engine()->SocketSendMailing_ConnectionEstablished(socket, greeting);
}

void SelfServiceRun::SocketSendMailsSelfService_Error(SmtpSocket* socket) {
    if (!Progress) return;
    const int code = socket ? socket->LastErrorCode() : 0;
    SendEngine* scheduled = P().task == SelfServiceTask::ScheduledMailings ? m_scheduled.Engine() : nullptr;
    // Worked out before the engine is told of the error and before the reply in flight is dropped,
    // as both can change the answer. A close with work left is a failure; one with nothing left
    // ends here without a trace in the status.
    const bool workLeft = m_replies.WorkLeft() ||
                          (scheduled && scheduled->MessageInFlight()) ||
                          (scheduled && scheduled->Status() == EngineStatus::SendingMails);
    if (scheduled) scheduled->SocketSendMailing_Error(socket);
    // A close is the normal end only when the socket has nothing left to do.
    if (code == MailTransport::ConnectionClosed && !workLeft) return;
    m_replies.DropInFlight();
    // A cancelled run stays Cancelled even if its connection breaks afterwards, although the
    // socket itself is still marked as failed.
    if (Status() != EngineStatus::Cancelled) SetStatus(EngineStatus::NetworkFailure);
    P().smtp = SocketStatus::Failed;
    const QString detail = socket ? socket->LastErrorDetail() : QString();
    NoteFailureCause(detail.isEmpty() ? MailTransport::ErrorText(code) : detail);
    // The cause when the transport knows it; the general words only when it does not.
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(QStringLiteral("WMain.SocketSendMailsSelfService.Error"),
                                                             QStringLiteral("An unspecified network error occurred"), code,
                                                             socket ? socket->LastErrorDetail() : QString()));
}

void SelfServiceRun::SocketSendMailsSelfService_MailSent(SmtpSocket* socket) {
    if (!Progress) return;
    P().smtp = SocketStatus::AllSent;
    if (m_scheduled.Engine() && P().task == SelfServiceTask::ScheduledMailings)
        m_scheduled.Engine()->SocketSendMailing_MailSent(socket);
}

bool SelfServiceRun::SocketSendMailsSelfService_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/,
                                                             qint64 /*bytesLeft*/) {
    if (!Progress) return false;
    // A message is on the wire while its bytes travel: the cancellation takes effect once
    // its outcome is written (the waits of the run), never in the middle of it.
    const bool inFlight = m_replies.InFlight() || (m_scheduled.Engine() && m_scheduled.Engine()->MessageInFlight());
    if (Cancelled() && !inFlight) SetStatus(EngineStatus::Cancelled);
    if (P().smtp == SocketStatus::Failed) SetStatus(EngineStatus::NetworkFailure);
    return false;
}

void SelfServiceRun::SocketSendMailsSelfService_ServerError(SmtpSocket* socket, int code, const QString& text,
                                                            const MailEnvelope& message) {
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::RefusedMessageLogLine(QStringLiteral("WMain.SocketSendMailsSelfService.ServerError"),
                                                           code, text, message.recipients));
    if (!Progress || message.IsNull()) return;  // a refused connection: Error follows
    const SelfServiceTask task = P().task;
    if (task == SelfServiceTask::CommandMailReplies) {
        // A refusal for a message that is not the reply in flight is ignored, so one reply cannot
        // be settled twice.
        if (!m_replies.TakeInFlight(message.identifier)) return;
        if (m_loginWithheld) {
            // Refused because no log-in was sent: the reply stays queued, the run ends.
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WMain.SocketSendMailsSelfService.ServerError: The mail server refused the mail "
                                        "without a log-in. A log-in needs an encrypted connection method (SSL/TLS or "
                                        "STARTTLS); the password is never sent unencrypted."));
            if (Status() != EngineStatus::Cancelled) SetStatus(EngineStatus::NetworkFailure);
            P().smtp = SocketStatus::Failed;
            // The server's code and words follow in brackets: code 530 with the text
            // "Authentication required" gives a cause ending in "(530 Authentication required)".
            NoteFailureCause(MailTransport::ErrorText(MailTransport::EncryptionRequired) + QStringLiteral(" (") +
                             QString::number(code) + u' ' + CommandMailRetrieval::OneLine(text) + u')');
            return;
        }
        // The outcome is written before the next reply is handed over. Settling can itself end the
        // run through the queue's callback, hence the test of the status before SendNext().
        m_replies.Settle(P(), message.identifier, false);
        if (!IsEndState(Status())) m_replies.SendNext(P(), m_smtp);
    } else if (task == SelfServiceTask::ScheduledMailings && m_scheduled.Engine()) {
        m_scheduled.Engine()->SocketSendMailing_ServerError(socket, code, text, message);
    }
    Q_EMIT ProgressChanged();
}

void SelfServiceRun::SocketSendMailsSelfService_MessageSent(SmtpSocket* socket, const MailEnvelope& message) {
    if (!Progress) return;
    P().smtp = SocketStatus::MessageSent;
    const SelfServiceTask task = P().task;
    if (task == SelfServiceTask::CommandMailReplies) {
        // As with a refusal, only the reply in flight is settled, here as sent. The next one goes
        // out straight from this event without waiting for a step of the run.
        if (m_replies.TakeInFlight(message.identifier)) {
            m_replies.Settle(P(), message.identifier, true);
            if (!IsEndState(Status())) m_replies.SendNext(P(), m_smtp);
        }
    } else if (task == SelfServiceTask::ScheduledMailings && m_scheduled.Engine()) {
        m_scheduled.Engine()->SocketSendMailing_MessageSent(socket, message);
    }
    Q_EMIT ProgressChanged();
}
