#include "records/ListSubscriptionRun.h"

#include "platform/CooperativeThread.h"
#include "database/EngineRowEdit.h"
#include "records/ListSubscriptionEdits.h"
#include "profilewrites/ProfileWrites.h"
#include "values/ValueForms.h"
#include "storage/PlannerStatistics.h"
#include "storage/ProfileChangeLog.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {
int& RunningCount() {
    static int count = 0;
    return count;
}
}  // namespace

ListSubscriptionRun::ListSubscriptionRun(Database& profiles, Database& lists, Database* scheduler, Database* languages)
    : m_profiles(profiles), m_lists(lists), m_scheduler(scheduler), m_languages(languages) {}

ListSubscriptionRun::~ListSubscriptionRun() {
    // The connection is the worker's until its work has ended; a commit through by then
    // leaves nothing to roll back. A read aside ends before its statement goes.
    m_transaction.reset();
    m_readAhead = {};
    Detach();
    SetRunning(false);
}

bool ListSubscriptionRun::AttachOthers(const QList<QPair<QString, Database*>>& others) {
    // The aliases are fixed words; the files and their keys are bound.
    for (const auto& [alias, db] : others) {
        if (!db || !m_profiles.Attach(*db, alias)) return false;
        m_attached.append({alias, db});
    }
    return true;
}

void ListSubscriptionRun::Detach() {
    for (const auto& attached : std::as_const(m_attached))
        // A detach that fails keeps the alias until the connection closes; the run is over either way.
        (void)m_profiles.Detach(attached.first);
    m_attached.clear();
}

bool ListSubscriptionRun::AnyRunning() { return RunningCount() > 0; }

void ListSubscriptionRun::SetRunning(bool running) {
    const bool was = m_state == State::Running;
    if (running && !was) ++RunningCount();
    if (!running && was) --RunningCount();
}

bool ListSubscriptionRun::Begin(const ListSubscriptionTask& task) {
    if (m_state == State::Running) return false;
    m_task = task;
    m_pass = 0;
    m_inPass = false;
    m_transaction.reset();
    m_edit.reset();
    m_committing = false;
    m_committed = false;
    m_rollingBack = false;
    m_lastRowId = 0;
    m_done = 0;
    m_description.clear();
    m_internalList.clear();
    m_error.clear();
    m_gone = false;
    m_recipients.clear();
    m_changed.clear();
    m_changedAll = false;
    m_journalAtFlush = 0;
    m_readAhead = {};
    m_readTo = 0;
    m_readAheadOff = false;
    using Kind = ListSubscriptionTask::Kind;
    switch (task.kind) {
    case Kind::Merge: m_passes = {Pass::MergeConfirmed, Pass::MergePending}; break;
    case Kind::Duplicate: m_passes = {Pass::Duplicate}; break;
    case Kind::SubscribeAll:
        m_passes = {Pass::ConfirmPending, Pass::AddMissing};
        if (task.gatherRecipients) m_passes << Pass::GatherWelcome;
        break;
    case Kind::RemoveAll: m_passes = {Pass::Remove}; break;
    case Kind::Delete: m_passes = {Pass::Delete}; break;
    case Kind::Relabel: m_passes = {Pass::Relabel}; break;
    case Kind::RelabelLanguage: m_passes = {Pass::Language}; break;
    }
    const bool relabel = task.kind == Kind::Relabel || task.kind == Kind::RelabelLanguage;
    SetRunning(true);
    m_state = State::Running;
    // Each slice goes on from its last key only while the planner knows the table's size;
    // that is written and synced aside, the first slice waiting for it.
    m_plannerStatistics.Begin(m_profiles);
    if (task.label.isEmpty() ||
        ((task.kind == Kind::Merge || task.kind == Kind::Duplicate || relabel) && task.other.isEmpty()))
        return Fail(task.kind == Kind::RelabelLanguage ? QStringLiteral("no language given")
                                                       : QStringLiteral("no mailing list given"));
    if (relabel && !task.ownRow) return Fail(QStringLiteral("no row to write"));
    if (task.kind == Kind::Duplicate) {
        bool ok = false;
        const QVector<DatabaseRow> rows = m_lists.Select(
            QStringLiteral("SELECT Description, InternalList FROM Lists WHERE Label = ?"), {task.label}, &ok);
        if (!ok) return Fail(m_lists.ErrorMessage());
        if (rows.isEmpty()) return Fail(QStringLiteral("the mailing list to duplicate no longer exists"));
        m_description = rows[0].Value(QStringLiteral("Description"));
        m_internalList = rows[0].Value(QStringLiteral("InternalList"));
        const QVariant taken = m_lists.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Lists WHERE Label = ?"), {task.other}, &ok);
        if (!ok) return Fail(m_lists.ErrorMessage());
        if (taken.toInt() > 0) return Fail(QStringLiteral("the new label is already in use"));
    }
    // A deletion, a duplicate and a relabel write the lists file or the languages file (and
    // all but a duplicate the scheduler's) in the profile connection's transaction.
    const QPair<QString, Database*> lists{QStringLiteral("lists"), &m_lists},
        languages{QStringLiteral("languages"), m_languages}, scheduler{QStringLiteral("scheduler"), m_scheduler};
    QList<QPair<QString, Database*>> others;
    switch (task.kind) {
    case Kind::Delete:
    case Kind::Relabel: others = {lists, scheduler}; break;
    case Kind::Duplicate: others = {lists}; break;
    case Kind::RelabelLanguage: others = {languages, scheduler}; break;
    default: break;
    }
    if (!AttachOthers(others))
        return Fail(m_profiles.ErrorMessage().isEmpty() ? QStringLiteral("the files could not be attached")
                                                        : m_profiles.ErrorMessage());
    return true;
}

void ListSubscriptionRun::WaitAside() {
    if (m_transaction) m_transaction->WaitAside();
}

bool ListSubscriptionRun::Step() {
    if (m_state != State::Running) return false;
    if (m_rollingBack) return StepRollback();
    if (m_committing) return StepCommit();
    if (m_transaction) {
        switch (m_transaction->ContinueWay(kRestMs)) {
        case AsideSyncedTransaction::Way::Write: break;
        case AsideSyncedTransaction::Way::Rest: return true;  // a flush: nothing to do but wait for the disk
        case AsideSyncedTransaction::Way::Anew:
        case AsideSyncedTransaction::Way::Again:
        case AsideSyncedTransaction::Way::Fail:
            // A flush failed, or the engine ended the transaction after a failed write.
            return Fail(m_transaction->Failure());
        }
    }
    if (m_plannerStatistics.Pending()) {
        m_plannerStatistics.Rest(kRestMs);
        return true;
    }
    if (m_pass >= m_passes.size()) {
        Detach();
        SetRunning(false);
        m_state = State::Done;
        return false;
    }
    return StepPass();
}

bool ListSubscriptionRun::StepCommit() {
    switch (m_transaction->EndPiece(false, kRestMs)) {
    case AsideSyncedTransaction::State::Working: return true;
    case AsideSyncedTransaction::State::Committed:
        m_transaction.reset();
        m_committing = false;
        m_committed = true;
        m_done += std::exchange(m_heldBack, 0);
        m_inPass = false;
        ++m_pass;
        return true;
    case AsideSyncedTransaction::State::Failed: break;
    }
    return Fail(m_transaction->Failure());
}

QString ListSubscriptionRun::Change(Pass pass, const QString& text, bool& changed) const {
    namespace E = ListSubscriptionEdits;
    changed = false;
    switch (pass) {
    case Pass::MergeConfirmed: return E::MergedIntoTarget(text, m_task.label, m_task.other, m_task.now, changed);
    case Pass::MergePending: return E::PendingRemoved(text, m_task.label, changed);
    case Pass::Duplicate: return E::Duplicated(text, m_task.label, m_task.other, m_task.now, changed);
    case Pass::ConfirmPending: return E::PendingConfirmed(text, m_task.label, m_task.now, changed);
    case Pass::AddMissing: return E::Appended(text, m_task.label, m_task.now, changed);
    case Pass::Remove: return E::Removed(text, m_task.label, changed);
    case Pass::Delete: {
        const QString after = ValueForms::RemoveSubscription(text, m_task.label);
        changed = after != text;
        return after;
    }
    case Pass::Relabel: return E::Relabeled(text, m_task.label, m_task.other, changed);
    case Pass::GatherWelcome:
    case Pass::Language: return text;
    }
    return text;
}

bool ListSubscriptionRun::StepPass() {
    const Pass pass = m_passes[m_pass];
    const bool writes = pass != Pass::GatherWelcome;
    if (!m_inPass) {
        m_inPass = true;
        m_lastRowId = 0;
        // The first pass that writes opens the task's one transaction; the passes after
        // it write into the same one. The files attached to the connection commit with it.
        if (writes && !m_transaction) {
            m_transaction = std::make_unique<AsideSyncedTransaction>(m_profiles);
            m_transaction->SetWhole();
            for (const auto& attached : std::as_const(m_attached)) m_transaction->KeepAttached(attached.second->DatabaseFile());
            if (!m_transaction->Begin()) return Fail(m_profiles.ErrorMessage());
            // The task knows what it changes: the file's record of changes takes that at
            // the end (ProfileChangeLog::Release) instead of a trigger's row for each profile.
            const AsideSyncedTransaction::OwnWrites own(*m_transaction);
            if (!ProfileChangeLog::Hold(m_profiles)) return Fail(m_profiles.ErrorMessage());
            bool read = false;
            const qint64 cache = m_profiles.SelectValue(QStringLiteral("PRAGMA cache_size"), {}, &read).toLongLong();
            const qint64 page = read ? m_profiles.SelectValue(QStringLiteral("PRAGMA page_size"), {}, &read).toLongLong() : 0;
            if (!read) return Fail(m_profiles.ErrorMessage());
            // The engine's figure: pages, or kibibytes when negative.
            m_flushBytes = std::max<qint64>(page, (cache < 0 ? -cache * 1024 : cache * page) / kFlushShareOfCache);
        }
        // Where the pass ends as it begins (in the task's transaction, for a pass that
        // writes): the slices before it cannot end the pass.
        bool ok = false;
        m_highestRowId = m_profiles.SelectValue(QStringLiteral("SELECT max(rowid) FROM UserProfiles"), {}, &ok).toLongLong();
        if (!ok) return Fail(m_profiles.ErrorMessage());
        m_readAhead = {};
        m_readTo = 0;
    }
    const int slice = RowsPerStep(m_task.kind);
    if (writes && ReadAheadDue(slice)) return ReadAhead(pass, slice);
    // A short slice leaves the step time for the next: a step takes slices until it has run
    // its share of the window's time, so that each slice's statement stays short without
    // the task giving way to the event loop after each. The slice that may end the pass
    // has a step of its own: it commits.
    QElapsedTimer took;
    took.start();
    for (;;) {
        bool another = false;
        if (!StepSlice(pass, writes, another)) return false;
        if (!another || took.elapsed() >= kStepMs || (writes && ReadAheadDue(slice))) return true;
    }
}

bool ListSubscriptionRun::StepSlice(Pass pass, bool writes, bool& another) {
    Database& db = m_profiles;
    const int slice = RowsPerStep(m_task.kind);
    bool written = true;
    bool last = false;  // this slice ends the pass: it held fewer than a slice of profiles
    qint64 sliceRows = 0;
    const qint64 sliceAfter = m_lastRowId;
    {
        // The task's own writes pass its transaction's gate.
        std::optional<AsideSyncedTransaction::OwnWrites> own;
        if (m_transaction) own.emplace(*m_transaction);
        if (pass == Pass::Language || pass == Pass::GatherWelcome) {
            if (!ReadSlice(pass, slice, sliceRows)) return Fail(db.ErrorMessage());
            // A language's profiles change a slice at a time, in one statement.
            if (pass == Pass::Language && sliceRows > 0)
                written = ProfileWrites::RenameLanguageAt(db, m_task.label, m_task.other, sliceAfter, m_lastRowId);
            last = sliceRows < slice;
        } else {
            // The engine hands each profile of the stretch to the pass's change, and writes
            // back only those it changed.
            written = EditSlice(pass, slice, sliceRows, last);
        }
        // The list's own rows go last, just before the commit: until then the other
        // files are only read, so the pages put into the profile file on the way lock
        // nothing the window reads through its own connections.
        if (written && last && pass == Pass::Delete)
            written = db.Exec(QStringLiteral("DELETE FROM lists.Lists WHERE Label = ?"), {m_task.label}) &&
                      db.Exec(QStringLiteral("DELETE FROM scheduler.Mailings WHERE TargetList = ?"), {m_task.label});
        // The three options stay unset: every reader takes a value other than "TRUE" as off.
        if (written && last && pass == Pass::Duplicate)
            written = db.Exec(QStringLiteral("INSERT INTO lists.Lists (Label, Description, InternalList, AdditionDate, "
                                             "UpdateDate) VALUES (?, ?, ?, ?, ?)"),
                              {m_task.other, m_description, m_internalList, m_task.now, m_task.now});
        if (written && last && (pass == Pass::Relabel || pass == Pass::Language)) written = m_task.ownRow(db, m_gone);
        // The record of changes takes the task's with its last writes.
        if (written && last && m_transaction && !WritesAfter(m_pass))
            written = ProfileChangeLog::Release(db, m_changedAll ? nullptr : &m_changed);
    }
    if (m_gone) return Fail(QStringLiteral("no row is stored under the label any more"));
    if (!written) return Fail(db.ErrorMessage());
    if (last) {
        // The task commits once, after its last pass that writes: a failure, a stop or a
        // killed process before that leaves every profile as it was. The commit is the
        // worker's; this slice and the pass count once it is through.
        if (m_transaction && !WritesAfter(m_pass)) {
            m_heldBack = sliceRows;
            m_done -= m_heldBack;
            m_edit.reset();  // before the commit's worker takes the connection
            m_readAhead = {};
            m_committing = true;
            return StepCommit();
        }
        m_inPass = false;
        m_edit.reset();
        m_readAhead = {};
        ++m_pass;
    } else if (writes && FlushDue()) {
        // The changed pages go into the file on the way (the transaction stays open and
        // all or nothing), by a worker that waits for the disk meanwhile, so that the
        // engine never has to make room in its cache in the middle of a slice here.
        if (!m_transaction->Flush())
            return Fail(m_transaction->Failure().isEmpty() ? m_profiles.ErrorMessage() : m_transaction->Failure());
    } else {
        another = m_lastRowId + slice < m_highestRowId;
    }
    return true;
}

bool ListSubscriptionRun::ReadAheadDue(int slice) const {
    return m_transaction && !m_readAheadOff && m_lastRowId + slice > m_readTo && m_lastRowId < m_highestRowId;
}

bool ListSubscriptionRun::ReadAhead(Pass pass, int slice) {
    const bool language = pass == Pass::Language;
    if (!m_readAhead.IsValid()) {
        // A language's slice reads and rewrites the rows alone. A list's rewrites each
        // changed profile's entry in Index2 as well (its subscriptions are a column of it),
        // found there by its address (unique): a profile that holds the list, or any
        // profile for a pass that adds the list to those that lack it.
        m_readAhead = m_profiles.Keep(
            language ? QStringLiteral("SELECT count(*) FROM UserProfiles WHERE rowid > ?1 AND rowid <= ?2 AND Language = ?3")
                     : QStringLiteral("SELECT count(*) FROM UserProfiles AS p WHERE p.rowid > ?1 AND p.rowid <= ?2 "
                                      "AND (?3 OR instr(p.SubscribedLists, ?4) > 0) AND EXISTS (SELECT 1 FROM "
                                      "UserProfiles AS q INDEXED BY Index2 WHERE q.EMailAddress = p.EMailAddress)"));
        if (!m_readAhead.IsValid()) {
            // A file whose index has another shape: the slices read their pages themselves.
            m_readAheadOff = true;
            return true;
        }
    }
    const qint64 upTo = m_lastRowId + qint64(kSlicesReadAhead) * slice;
    const QByteArray label = m_task.label.toUtf8();
    m_readAhead.Bind(1, m_lastRowId);
    m_readAhead.Bind(2, upTo);
    if (language) {
        m_readAhead.Bind(3, label);
    } else {
        m_readAhead.Bind(3, qint64(pass == Pass::AddMissing ? 1 : 0));
        m_readAhead.Bind(4, label);
    }
    if (!m_transaction->ReadAside(m_readAhead))
        return Fail(m_transaction->Failure().isEmpty() ? m_profiles.ErrorMessage() : m_transaction->Failure());
    m_readTo = upTo;
    return true;
}

bool ListSubscriptionRun::ReadSlice(Pass pass, int slice, qint64& rows) {
    bool ok = false;
    // A language's slice is one statement over its rowids: it reads them alone.
    const QVector<DatabaseRow> read = m_profiles.Select(
        pass == Pass::Language
            ? QStringLiteral("SELECT rowid AS RowNumber, Language FROM UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ?")
            : QStringLiteral("SELECT rowid AS RowNumber, EMailAddress, SubscribedLists, ProfileStatus FROM UserProfiles "
                             "WHERE rowid > ? ORDER BY rowid LIMIT ?"),
        {m_lastRowId, slice}, &ok);
    if (!ok) return false;
    rows = read.size();
    for (const DatabaseRow& row : read) {
        m_lastRowId = row.Int(QStringLiteral("RowNumber"));
        ++m_done;
        if (pass == Pass::Language) {
            if (row.Text(QStringLiteral("Language")) == m_task.label) NoteChanged(m_lastRowId);
        } else if (row.Text(QStringLiteral("ProfileStatus")) == u"OK" &&
                   ListSubscriptionEdits::HoldsConfirmed(row.Text(QStringLiteral("SubscribedLists")), m_task.label)) {
            m_recipients << row.Text(QStringLiteral("EMailAddress"));
        }
    }
    return true;
}

bool ListSubscriptionRun::EditSlice(Pass pass, int slice, qint64& rows, bool& last) {
    Database& db = m_profiles;
    bool ok = true;
    if (!m_edit) {
        m_edit = std::make_unique<EngineRowEdit>(db, [this, pass](qint64 rowid, const QString& text, const QString& address,
                                                                  bool& changed) {
            const QString after = Change(pass, text, changed);
            if (changed) {
                NoteChanged(rowid);
                if (pass == Pass::Remove && m_task.gatherRecipients) m_recipients << address;
            }
            return after;
        });
        if (!m_edit->Registered()) return false;
    }
    // A stretch of rowids as long as a slice: as many profiles, unless some were deleted.
    const qint64 upTo = m_lastRowId + slice;
    ok = ProfileWrites::EditSubscriptionsAt(db, m_lastRowId, upTo);
    rows = m_edit->TakeRowsSeen();
    if (!ok) return false;
    m_done += rows;
    m_lastRowId = upTo;
    if (rows == slice || upTo < m_highestRowId) return true;
    // The stretch reached the end the pass began with. The task's transaction holds the file
    // for writing since its first statement, so no profile can have come since the look
    // that this one makes.
    m_highestRowId = db.SelectValue(QStringLiteral("SELECT max(rowid) FROM UserProfiles"), {}, &ok).toLongLong();
    last = ok && upTo >= m_highestRowId;
    return ok;
}

void ListSubscriptionRun::NoteChanged(qint64 rowid) {
    if (m_changedAll) return;
    if (qsizetype(m_changed.size()) >= ProfileChangeLog::kListedMost) {
        // So many that a reader reads every profile again anyway.
        m_changedAll = true;
        m_changed.clear();
        m_changed.shrink_to_fit();
        return;
    }
    m_changed.push_back(rowid);
}

bool ListSubscriptionRun::FlushDue() {
    // The journal holds the old content of each page changed so far: its growth since the
    // last flush is about what the engine's cache holds changed now. A flush a few steps
    // apart had the steps wait for the disk hundreds of times in a large list.
    const qint64 journal = QFileInfo(m_profiles.DatabaseFile() + QStringLiteral("-journal")).size();
    if (journal - m_journalAtFlush < m_flushBytes) return false;
    m_journalAtFlush = journal;
    return true;
}

bool ListSubscriptionRun::WritesAfter(qsizetype pass) const {
    for (qsizetype later = pass + 1; later < m_passes.size(); ++later)
        if (m_passes[later] != Pass::GatherWelcome) return true;
    return false;
}

bool ListSubscriptionRun::Fail(const QString& what) {
    m_error = what.isEmpty() ? QStringLiteral("the database refused the change") : what;
    // The pass's statements go before a worker takes the connection.
    m_edit.reset();
    m_readAhead = {};
    m_committing = false;
    // A transaction still open is rolled back by a worker (its journal holds the old content
    // of every page the task changed, megabytes, and the file some of them after a flush),
    // the steps resting meanwhile; the run ends once it is through and counts as running
    // until then, so that nothing else writes the files it keeps.
    if (m_transaction && (m_transaction->CurrentPhase() == AsideSyncedTransaction::Phase::Open ||
                          m_transaction->CurrentPhase() == AsideSyncedTransaction::Phase::Aside)) {
        m_rollingBack = true;
        return StepRollback();
    }
    return EndFailed();
}

bool ListSubscriptionRun::StepRollback() {
    if (m_transaction->RollbackPiece() == AsideSyncedTransaction::State::Working) return true;
    return EndFailed();
}

bool ListSubscriptionRun::EndFailed() {
    // (A transaction still open here is rolled back once a worker on it has ended.)
    m_transaction.reset();
    m_rollingBack = false;
    Detach();
    SetRunning(false);
    m_state = State::Failed;
    return false;
}
