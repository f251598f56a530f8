#include "records/ListSubscriptionRun.h"

#include "records/ListSubscriptionEdits.h"
#include "storage/PlannerStatistics.h"

namespace {
int& RunningCount() {
    static int count = 0;
    return count;
}
}  // namespace

ListSubscriptionRun::ListSubscriptionRun(Database& profiles, Database& lists) : m_profiles(profiles), m_lists(lists) {}

ListSubscriptionRun::~ListSubscriptionRun() {
    if (m_transaction) m_profiles.Rollback();
    SetRunning(false);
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
    m_insertedList = false;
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
    }
    SetRunning(true);
    m_state = State::Running;
    // Each slice goes on from its last key only while the planner knows the table's size.
    PlannerStatistics::BringUpToDate(m_profiles);
    if (task.label.isEmpty() || (task.kind == Kind::Merge || task.kind == Kind::Duplicate) && task.other.isEmpty())
        return Fail(QStringLiteral("no mailing list given"));
    if (task.kind == Kind::Duplicate) {
        bool ok = false;
        const QVector<DatabaseRow> rows = m_lists.Select(
            QStringLiteral("SELECT Description, InternalList FROM Lists WHERE Label = ?"), {task.label}, &ok);
        if (!ok) return Fail(m_lists.ErrorMessage());
        if (rows.isEmpty()) return Fail(QStringLiteral("the mailing list to duplicate no longer exists"));
        // The three options stay unset: every reader takes a value other than "TRUE" as off.
        if (!m_lists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, AdditionDate, "
                                         "UpdateDate) VALUES (?, ?, ?, ?, ?)"),
                          {task.other, rows[0].Value(QStringLiteral("Description")),
                           rows[0].Value(QStringLiteral("InternalList")), task.now, task.now}))
            return Fail(m_lists.ErrorMessage());
        m_insertedList = true;
    }
    return true;
}

bool ListSubscriptionRun::RunToEnd(const ListSubscriptionTask& task) {
    if (!Begin(task)) return false;
    while (Step()) {
    }
    return m_state == State::Done;
}

bool ListSubscriptionRun::Step() {
    if (m_state != State::Running) return false;
    if (m_pass >= m_passes.size()) {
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
        if (writes) {
            if (!m_profiles.Begin()) return Fail(m_profiles.ErrorMessage());
            m_transaction = true;
        }
    }
    bool ok = false;
    const QVector<DatabaseRow> rows = m_profiles.Select(
        QStringLiteral("SELECT rowid AS RowNumber, EMailAddress, SubscribedLists, ProfileStatus FROM UserProfiles "
                       "WHERE rowid > ? ORDER BY rowid LIMIT ?"),
        {m_lastRowId, kRowsPerStep}, &ok);
    if (!ok) return Fail(m_profiles.ErrorMessage());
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
            if (!m_profiles.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = ? WHERE rowid = ?"),
                                 {after, m_lastRowId}))
                return Fail(m_profiles.ErrorMessage());
            if (pass == Pass::Remove && m_task.gatherRecipients) m_recipients << row.Text(QStringLiteral("EMailAddress"));
        }
        ++m_done;
    }
    if (rows.size() < kRowsPerStep) {
        if (m_transaction) {
            if (!m_profiles.Commit()) return Fail(m_profiles.ErrorMessage());
            m_transaction = false;
        }
        m_inPass = false;
        ++m_pass;
    }
    return true;
}

bool ListSubscriptionRun::Fail(const QString& what) {
    m_error = what.isEmpty() ? QStringLiteral("the database refused the change") : what;
    if (m_transaction) {
        m_profiles.Rollback();
        m_transaction = false;
    }
    // No half-made list stays behind.
    if (m_insertedList) {
        if (!m_lists.Exec(QStringLiteral("DELETE FROM Lists WHERE Label = ?"), {m_task.other}))
            m_error += QStringLiteral("; the new list could not be removed again: ") + m_lists.ErrorMessage();
        m_insertedList = false;
    }
    SetRunning(false);
    m_state = State::Failed;
    return false;
}
