#include "selfservice/ProfileCleanup.h"

#include "settings/Settings.h"

#include "database/AsideRead.h"
#include "database/AsideSyncedTransaction.h"
#include "database/WorkerEnds.h"
#include "database/DatabaseRows.h"
#include "platform/DateTimes.h"
#include "profilewrites/ProfileWrites.h"
#include "selfservice/SelfServiceClock.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <sqlite3.h>

namespace ProfileCleanup {
QString ExpireRequests(const QString& subscriptions, const QString& cutOff, const QString& now, bool* changed) {
    // One per thread: the candidates are worked out on the worker that reads them.
    thread_local const QRegularExpression entry(
        QStringLiteral("^([^\\W,]+),([^\\W,]+),(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})$"));
    *changed = false;
    // Segment by segment, each "|" kept where it stands.
    const QStringList segments = subscriptions.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString& segment = segments.at(i);
        const QRegularExpressionMatch match = entry.match(segment);
        if (match.hasMatch() && match.captured(3) < cutOff && i + 1 < segments.size()) {
            const QString state = match.captured(2);
            if (state.compare(QLatin1String(ValueForms::kStateOptIn), Qt::CaseInsensitive) == 0) {
                *changed = true;
                continue;  // the segment and its "|" go
            }
            if (state.compare(QLatin1String(ValueForms::kStateOptOut), Qt::CaseInsensitive) == 0) {
                *changed = true;
                out << match.captured(1) + QStringLiteral(",OK,") + now;
                continue;
            }
        }
        out << segment;
    }
    return out.join(u'|');
}
}  // namespace ProfileCleanup

namespace {
// The rows each part concerns, as SQL conditions; every write checks its row against the
// same condition again. The cut-off of the deletion without subscriptions is ?1.
const QString kRequests = QStringLiteral("SubscribedLists LIKE '%,OPTIN,%' OR SubscribedLists LIKE '%,OPTOUT,%'");
const QString kWithoutLists = ProfileWrites::WithoutListsCondition();
const QString kUnreliable = ProfileWrites::UnreliableCondition();

QString EngineError(const Database& db) {
    return QStringLiteral(": ") + EngineErrorText(db.LastFailure());
}

void LogError(const QString& step, const QString& error) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("CleanupUserProfiles: ") + step + error);
}
void LogError(const QString& step, const Database& db) { LogError(step, EngineError(db)); }
}  // namespace

ProfileCleanupRun::ProfileCleanupRun(int rowsPerStep) : m_rowsPerStep(std::max(1, rowsPerStep)) {
    const QDateTime start = SelfServiceClock::Now();
    m_now = SqlDateTime(start);
    m_expiryCutOff = SqlDateTime(start.addDays(-Settings::AuthenticationPeriodDays()));
    if (!Settings::Flag(SettingKey::KeepUsersWithoutSubscriptions, true)) m_withoutListsCutOff = SqlDateTime(start.addDays(-1));
    m_deleteUnreliable = Settings::Flag(SettingKey::DeleteUnreliableUsers, false);
}

ProfileCleanupRun::~ProfileCleanupRun() = default;  // an open part is rolled back by its transaction

bool ProfileCleanupRun::Step() {
    switch (m_phase) {
    case Phase::Read: {
        QStringList parts{kRequests};
        if (!m_withoutListsCutOff.isEmpty()) parts << kWithoutLists;
        if (m_deleteUnreliable) parts << kUnreliable;
        const QString sql = QStringLiteral("SELECT rowid AS RowNumber, SubscribedLists, (%1) AS Requests, (%2) AS "
                                           "WithoutLists, (%3) AS Unreliable FROM UserProfiles WHERE (%4)")
                                .arg(kRequests,
                                     m_withoutListsCutOff.isEmpty() ? QStringLiteral("0") : kWithoutLists,
                                     m_deleteUnreliable ? kUnreliable : QStringLiteral("0"),
                                     parts.join(QStringLiteral(") OR (")));
        const QVariantList values =
            m_withoutListsCutOff.isEmpty() ? QVariantList() : QVariantList{m_withoutListsCutOff};
        m_read = AsideRead::Run<Candidates>(
            App().DBUserProfiles,
            [sql, values, cutOff = m_expiryCutOff, now = m_now](Database& db) -> std::optional<Candidates> {
                // One pass over the whole file: its pages need not stay in memory once read
                // (the window's connection keeps its own), and each row is looked at where
                // the statement stands, never all of them copied first. A third of a large
                // organisation's profiles may hold a request; only their numbers are kept.
                (void)db.Exec(QStringLiteral("PRAGMA cache_size=-2048"));
                Candidates found;
                QString error;
                const bool read = SelectEach(
                    db, sql, values,
                    [&found, &cutOff, &now](const DatabaseCursor& row) {
                        const qint64 number = row.Value(0).toLongLong();
                        if (row.Value(2).toLongLong() != 0) {
                            bool changed = false;
                            ProfileCleanup::ExpireRequests(row.Text(1), cutOff, now, &changed);
                            if (changed) found.expiring << number;
                        }
                        if (row.Value(3).toLongLong() != 0) found.withoutLists << number;
                        if (row.Value(4).toLongLong() != 0) found.unreliable << number;
                    },
                    &error);
                if (!read) {
                    found = {};
                    found.error = QStringLiteral(": ") + EngineErrorText(db.LastFailure());
                }
                return found;
            });
        m_phase = Phase::WaitRead;
        return true;
    }
    case Phase::WaitRead: {
        if (!m_read.isFinished()) {
            WorkerEnds::RestUntil(m_read);
            return true;
        }
        std::optional<Candidates> found = m_read.takeResult();
        m_read = {};
        if (!found || !found->error.isEmpty()) {
            // Nothing is changed on a guess.
            LogError(QStringLiteral("reading the profiles"),
                     found ? found->error : QStringLiteral(": the profile file could not be opened"));
            m_fine = false;
            m_phase = Phase::Done;
            return false;
        }
        m_rows = std::move(*found);
        m_next = 0;
        m_phase = Phase::Expire;
        return true;
    }
    case Phase::Expire:
        return Slice(
            m_rows.expiring, [this](qint64 number) { return ExpireRow(number); }, QStringLiteral("begin"),
            QStringLiteral("expiry of requests"), Phase::DeleteWithoutLists);
    case Phase::DeleteWithoutLists:
        return Slice(
            m_rows.withoutLists,
            [this](qint64 number) {
                // Each row is deleted only if it still qualifies.
                return ProfileWrites::DeleteWithoutListsAt(App().DBUserProfiles, number, m_withoutListsCutOff);
            },
            QStringLiteral("deletion of profiles without subscriptions"),
            QStringLiteral("deletion of profiles without subscriptions"), Phase::DeleteUnreliable);
    case Phase::DeleteUnreliable:
        return Slice(
            m_rows.unreliable,
            [](qint64 number) {
                return ProfileWrites::DeleteUnreliableAt(App().DBUserProfiles, number);
            },
            QStringLiteral("deletion of unreliable profiles"), QStringLiteral("deletion of unreliable profiles"),
            Phase::Log);
    case Phase::Log:
        m_phase = Phase::Done;
        if (m_fine)
            MyLog::Write(QStringLiteral("Info"), QStringLiteral("User profile database successfully cleaned up (part of "
                                                                "self-service remote user management)."));
        return false;
    case Phase::Done:
        return false;
    }
    return false;
}

bool ProfileCleanupRun::Slice(const QVector<qint64>& rows, const std::function<bool(qint64)>& write,
                              const QString& beginStep, const QString& step, Phase next) {
    Database& db = App().DBUserProfiles;
    if (rows.isEmpty()) {
        m_phase = next;
        return true;
    }
    // A part rolled back for another write (also while its commit's worker still synced
    // the journal, before the engine had any of it) is written again.
    if (m_inTransaction &&
        (!m_ending || m_transaction->Continue() == AsideSyncedTransaction::Standing::RolledBack)) {
        switch (m_transaction->ContinueWay()) {
        case AsideSyncedTransaction::Way::Write:
            break;
        case AsideSyncedTransaction::Way::Rest:
            // A worker has the connection (the part hands none a flush): the step rests.
            return true;
        case AsideSyncedTransaction::Way::Anew:
            // Another write needed the profiles meanwhile, and the part committed what it
            // had written: the rest of its rows go into a transaction of their own.
            m_inTransaction = false;
            m_redone = false;
            m_stage = Stage::Write;
            if (m_next >= rows.size()) {
                EndPart(next);
                return true;
            }
            break;
        case AsideSyncedTransaction::Way::Again:
            // Another write needed the profiles while the part's pages were in the cache,
            // and its rows were rolled back without a wait for the disk: they are written
            // again, each checked as it stands now. Rolled back a second time, they go a
            // slice at a time, each slice's commit begun in the step that writes it, so
            // that no other write meets it open and writes beside the clean-up never keep
            // it from its end.
            m_inTransaction = false;
            m_redone = m_rolledBack;
            m_rolledBack = true;
            m_next = m_transactionFirst;
            m_stage = Stage::Write;
            break;
        case AsideSyncedTransaction::Way::Fail:
            // The rows written since the part's last commit are rolled back: the part
            // stops there, and the next run's clean-up finds those rows again.
            LogError(step, QStringLiteral(": ") + m_transaction->Failure());
            m_fine = false;
            EndPart(next);
            return true;
        }
    }
    if (!m_inTransaction) {
        m_transaction = std::make_unique<AsideSyncedTransaction>(db);
        if (!m_transaction->Begin()) {
            m_transaction.reset();
            LogError(beginStep, db);
            m_fine = false;
            EndPart(next);
            return true;
        }
        if (!m_redone) m_transaction->SetRedoable();
        m_inTransaction = true;
        m_ending = false;
        m_transactionFirst = m_next;
    }
    // The pages the slices change stay in the engine's cache until the commit, which a
    // worker makes (the window rests meanwhile): other connections read beside them, and
    // a write that needs the file meanwhile rolls them back without a wait for the disk.
    // Once they pass what such a rollback undoes in a few milliseconds, the transaction is
    // committed there and the part's other rows go into one of their own: every row is
    // checked as it stands when it is written, so each commit is whole for its rows.
    switch (m_stage) {
    case Stage::Write: {
        // A slice ends after its rows or its time, whichever comes first.
        QElapsedTimer clock;
        clock.start();
        const qsizetype first = m_next;
        const qsizetype end = std::min<qsizetype>(rows.size(), m_next + m_rowsPerStep);
        bool fine = true;
        {
            const AsideSyncedTransaction::OwnWrites own(*m_transaction);
            while (fine && m_next < end && (m_next == first || clock.elapsed() < kStepMilliseconds))
                fine = write(rows.at(m_next++));
        }
        if (!fine) break;
        if (m_next < rows.size() && !m_redone && !m_transaction->EndDue()) return true;
        // The ending begins in this step: no statement of the window meets the slice
        // written and the commit not begun.
        m_stage = Stage::Commit;
    }
        [[fallthrough]];
    case Stage::Commit:
        m_ending = true;
        switch (m_transaction->EndPiece()) {
        case AsideSyncedTransaction::State::Working:
            return true;
        case AsideSyncedTransaction::State::Committed:
            if (m_next < rows.size()) {
                // The part's other rows go into a transaction of their own.
                m_transaction.reset();
                m_inTransaction = false;
                m_redone = false;
                m_ending = false;
                m_stage = Stage::Write;
                return true;
            }
            EndPart(next);
            return true;
        case AsideSyncedTransaction::State::Failed:
            // Ended by another statement that met its commit, or by the commit itself:
            // the transaction's own error, not the connection's last one.
            if (!m_transaction->Failure().isEmpty()) {
                LogError(step, QStringLiteral(": ") + m_transaction->Failure());
                m_fine = false;
                EndPart(next);
                return true;
            }
            break;
        }
        break;
    }
    LogError(step, db);
    m_transaction->Rollback();
    m_fine = false;
    EndPart(next);
    return true;
}

void ProfileCleanupRun::EndPart(Phase next) {
    m_transaction.reset();
    m_inTransaction = false;
    m_ending = false;
    m_redone = false;
    m_rolledBack = false;
    m_stage = Stage::Write;
    m_next = 0;
    m_phase = next;
}

bool ProfileCleanupRun::ExpireRow(qint64 number) {
    Database& db = App().DBUserProfiles;
    // The row as it stands now: the read saw what was committed before the step.
    bool ok = false;
    const QVariant stored =
        db.SelectValue(QStringLiteral("SELECT SubscribedLists FROM UserProfiles WHERE rowid = ?"), {number}, &ok);
    if (!ok) return false;
    if (!stored.isValid()) return true;  // deleted meanwhile
    bool changed = false;
    const QString updated = ProfileCleanup::ExpireRequests(stored.toString(), m_expiryCutOff, m_now, &changed);
    return !changed || ProfileWrites::UpdateSubscriptionsAt(db, number, updated, m_now);
}

bool ProfileCleanupRun::Waiting() const { return Reading() || (m_transaction && m_transaction->Waiting()); }

bool ProfileCleanupRun::RunToEnd() {
    while (Step()) {
        if (m_phase == Phase::WaitRead) m_read.waitForFinished();
        if (m_transaction) m_transaction->WaitAside();
    }
    return m_fine;
}

void ProfileCleanupRun::Cut() {
    if (m_phase == Phase::Done) return;
    m_transaction.reset();  // rolled back
    m_inTransaction = false;
    m_fine = false;
    m_phase = Phase::Done;
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("CleanupUserProfiles: stopped by the quit; the next clean-up does the rest."));
}

