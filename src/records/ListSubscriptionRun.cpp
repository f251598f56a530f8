#include "records/ListSubscriptionRun.h"

#include "platform/CooperativeThread.h"
#include "records/ListSubscriptionEdits.h"
#include "values/ValueForms.h"
#include "storage/PlannerStatistics.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {
int& RunningCount() {
    static int count = 0;
    return count;
}
}  // namespace

class ListSubscriptionRun::CommitGate : public Database::FileGate {
public:
    CommitGate(ListSubscriptionRun& run, QString file) : m_run(run), m_file(std::move(file)) {}
    const Database& GateOwner() const override { return m_run.m_profiles; }
    QString GateFile() const override { return m_file; }
    bool OwnerWriting() const override { return false; }
    bool KeepsReadersOut() const override { return m_run.m_asideRunning; }
    bool YieldsByCommit() const override { return m_run.m_asideRunning; }
    // The commit is the worker's: the statement waits for its end; the next step takes it.
    void Yield() override {
        if (m_run.m_asideRunning) m_run.m_aside.waitForFinished();
    }

private:
    ListSubscriptionRun& m_run;
    QString m_file;
};

ListSubscriptionRun::ListSubscriptionRun(Database& profiles, Database& lists, Database* scheduler)
    : m_profiles(profiles), m_lists(lists), m_scheduler(scheduler) {}

ListSubscriptionRun::~ListSubscriptionRun() {
    // The connection is the worker's until its work has ended; a commit through by then
    // leaves nothing to roll back.
    if (m_asideRunning) m_aside.waitForFinished();
    CloseCommitGates();
    if (m_transaction && m_profiles.InTransaction()) m_profiles.Rollback();
    Detach();
    SetRunning(false);
}

bool ListSubscriptionRun::AttachOthers(bool withScheduler) {
    if (withScheduler && !m_scheduler) return false;
    // The aliases are fixed words; the files and their keys are bound.
    QList<QPair<QString, Database*>> others = {{QStringLiteral("lists"), &m_lists}};
    if (withScheduler) others.append({QStringLiteral("scheduler"), m_scheduler});
    for (const auto& [alias, db] : others) {
        if (!m_profiles.Attach(*db, alias)) return false;
        m_attachedAliases << alias;
    }
    return true;
}

void ListSubscriptionRun::Detach() {
    for (const QString& alias : std::as_const(m_attachedAliases))
        // A detach that fails keeps the alias until the connection closes; the run is over either way.
        (void)m_profiles.Detach(alias);
    m_attachedAliases.clear();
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
    m_transaction = false;
    m_lastRowId = 0;
    m_done = 0;
    m_description.clear();
    m_internalList.clear();
    m_error.clear();
    m_recipients.clear();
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
    }
    SetRunning(true);
    m_state = State::Running;
    // Each slice goes on from its last key only while the planner knows the table's size;
    // that is written and synced aside, the first slice waiting for it.
    m_plannerStatistics.Begin(m_profiles);
    if (task.label.isEmpty() || ((task.kind == Kind::Merge || task.kind == Kind::Duplicate) && task.other.isEmpty()))
        return Fail(QStringLiteral("no mailing list given"));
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
    // A deletion and a duplicate write the lists file (and a deletion the scheduler's)
    // in the profile connection's transaction.
    if ((task.kind == Kind::Delete || task.kind == Kind::Duplicate) && !AttachOthers(task.kind == Kind::Delete))
        return Fail(m_profiles.ErrorMessage().isEmpty() ? QStringLiteral("the files could not be attached")
                                                        : m_profiles.ErrorMessage());
    return true;
}

bool ListSubscriptionRun::RunToEnd(const ListSubscriptionTask& task) {
    if (!Begin(task)) return false;
    while (Step())
        if (m_asideRunning) m_aside.waitForFinished();
    return m_state == State::Done;
}

void ListSubscriptionRun::StartAside(Database::AsideKind kind) {
    // As any write of this thread: a transaction that keeps the file ends first.
    m_profiles.ClearWay(true);
    m_work = m_profiles.Aside(kind);
    m_aside = QtConcurrent::run([work = m_work] { return work.Run(); });
    m_asideRunning = true;
}

void ListSubscriptionRun::OpenCommitGates() {
    QStringList files = {m_profiles.DatabaseFile()};
    if (m_attachedAliases.contains(QStringLiteral("lists"))) files << m_lists.DatabaseFile();
    if (m_scheduler && m_attachedAliases.contains(QStringLiteral("scheduler"))) files << m_scheduler->DatabaseFile();
    for (const QString& file : std::as_const(files)) {
        auto gate = std::make_unique<CommitGate>(*this, file);
        // Without a free gate a statement meeting the commit waits for its lock instead.
        if (Database::OpenGate(gate.get())) m_commitGates.push_back(std::move(gate));
    }
}

void ListSubscriptionRun::CloseCommitGates() {
    for (const auto& gate : m_commitGates) Database::CloseGate(gate.get());
    m_commitGates.clear();
}

bool ListSubscriptionRun::TakeAside() {
    // Returns at once; it orders the worker's writes before the result is read.
    m_aside.waitForFinished();
    m_asideRunning = false;
    CloseCommitGates();
    if (!m_aside.result()) {
        (void)m_profiles.TakeAsideOutcome(m_work);
        return Fail(m_profiles.ErrorMessage());
    }
    if (std::exchange(m_committing, false)) {
        m_transaction = false;
        m_done += std::exchange(m_heldBack, 0);
        m_inPass = false;
        ++m_pass;
    }
    return true;
}

bool ListSubscriptionRun::Step() {
    if (m_state != State::Running) return false;
    if (m_asideRunning) {
        if (!m_aside.isFinished()) {
            // Nothing to do but wait for the disk.
            CooperativeThread::RestBeforeNextStep(kRestMs);
            return true;
        }
        return TakeAside();
    }
    if (m_plannerStatistics.Pending()) {
        CooperativeThread::RestBeforeNextStep(kRestMs);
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
    case Pass::GatherWelcome: return text;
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
        // it write into the same one.
        if (writes && !m_transaction) {
            if (!m_profiles.Begin()) return Fail(m_profiles.ErrorMessage());
            m_transaction = true;
        }
        m_stepsInPass = 0;
    }
    Database& db = m_profiles;
    bool ok = false;
    const QVector<DatabaseRow> rows = db.Select(
        QStringLiteral("SELECT rowid AS RowNumber, EMailAddress, SubscribedLists, ProfileStatus FROM UserProfiles "
                       "WHERE rowid > ? ORDER BY rowid LIMIT ?"),
        {m_lastRowId, kRowsPerStep}, &ok);
    if (!ok) return Fail(db.ErrorMessage());
    for (const DatabaseRow& row : rows) {
        m_lastRowId = row.Int(QStringLiteral("RowNumber"));
        const QString text = row.Text(QStringLiteral("SubscribedLists"));
        if (pass == Pass::GatherWelcome) {
            if (row.Text(QStringLiteral("ProfileStatus")) == u"OK" &&
                ListSubscriptionEdits::HoldsConfirmed(text, m_task.label))
                m_recipients << row.Text(QStringLiteral("EMailAddress"));
            ++m_done;
            continue;
        }
        bool changed = false;
        const QString after = Change(pass, text, changed);
        if (changed) {
            if (!db.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = ? WHERE rowid = ?"),
                         {after, m_lastRowId}))
                return Fail(db.ErrorMessage());
            if (pass == Pass::Remove && m_task.gatherRecipients) m_recipients << row.Text(QStringLiteral("EMailAddress"));
        }
        ++m_done;
    }
    if (rows.size() < kRowsPerStep) {
        // The list's own rows go last, just before the commit: until then the other
        // files are only read, so the pages put into the profile file on the way lock
        // nothing the window reads through its own connections.
        if (pass == Pass::Delete &&
            !(db.Exec(QStringLiteral("DELETE FROM lists.Lists WHERE Label = ?"), {m_task.label}) &&
              db.Exec(QStringLiteral("DELETE FROM scheduler.Mailings WHERE TargetList = ?"), {m_task.label})))
            return Fail(db.ErrorMessage());
        // The three options stay unset: every reader takes a value other than "TRUE" as off.
        if (pass == Pass::Duplicate &&
            !db.Exec(QStringLiteral("INSERT INTO lists.Lists (Label, Description, InternalList, AdditionDate, "
                                    "UpdateDate) VALUES (?, ?, ?, ?, ?)"),
                     {m_task.other, m_description, m_internalList, m_task.now, m_task.now}))
            return Fail(db.ErrorMessage());
        // The task commits once, after its last pass that writes: a failure, a stop or a
        // killed process before that leaves every profile as it was. The commit is the
        // worker's; this slice and the pass count once it is through.
        if (m_transaction && !WritesAfter(m_pass)) {
            m_heldBack = rows.size();
            m_done -= m_heldBack;
            m_committing = true;
            StartAside(Database::AsideKind::Commit);
            OpenCommitGates();
            return true;
        }
        m_inPass = false;
        ++m_pass;
    } else if (writes && ++m_stepsInPass % kStepsPerFlush == 0) {
        // The changed pages go into the file on the way (the transaction stays open and
        // all or nothing), by a worker that waits for the disk meanwhile, so that the
        // engine never has to make room in its cache in the middle of a slice here.
        StartAside(Database::AsideKind::Flush);
    }
    return true;
}

bool ListSubscriptionRun::WritesAfter(qsizetype pass) const {
    for (qsizetype later = pass + 1; later < m_passes.size(); ++later)
        if (m_passes[later] != Pass::GatherWelcome) return true;
    return false;
}

bool ListSubscriptionRun::Fail(const QString& what) {
    m_error = what.isEmpty() ? QStringLiteral("the database refused the change") : what;
    if (m_transaction) {
        m_profiles.Rollback();
        m_transaction = false;
    }
    Detach();
    SetRunning(false);
    m_state = State::Failed;
    return false;
}
