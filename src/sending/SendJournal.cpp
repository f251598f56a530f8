#include "sending/SendJournal.h"

#include "platform/Database.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "storage/SendJournalFile.h"


#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace SendJournal {
namespace {
void LogError(const QString& what, const Database& db) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("SendJournal: %1 (DB engine error %2: %3).")
                                              .arg(what)
                                              .arg(db.ErrorCode())
                                              .arg(db.ErrorMessage()));
}

// The entries of a recipient list text ("a|b|"), empty entries dropped.
QStringList Entries(const QString& list) {
    QStringList out;
    for (const QString& entry : list.split(u'|'))
        if (!entry.isEmpty()) out << entry;
    return out;
}

QString Joined(const QStringList& entries) {
    QString text;
    for (const QString& entry : entries) text += entry + u'|';
    return text;
}
}  // namespace

QString FileName() { return QStringLiteral("SendJournal.db"); }
QString FilePath() { return SendJournalFile::Path(); }

Database& Connection() { return App().DBSendJournal; }

namespace {
bool OpenFile(const QByteArray& key) {
    Database& db = Connection();
    db.Close();
    QDir().mkpath(Paths::Databases());
    return db.Open(FilePath(), key, true) &&
                    // Only this program's one connection uses the file: holding its lock from
                    // the first transaction on spares every outcome commit the file-lock calls.
                    db.Exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) &&
                    // The file's own pages: WAL keeps each small commit cheap and durable
                    // against a killed process; the data files stay in rollback mode.
                    db.Exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
                    db.Exec(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
                    // A checkpoint syncs both files: once every 10,000 outcomes
                    // instead of every 1,000 keeps it out of the per-message cost.
                    db.Exec(QStringLiteral("PRAGMA wal_autocheckpoint=10000")) &&
                    db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS Journal (Mailing VARCHAR NOT NULL, "
                                           "Position INTEGER NOT NULL, Address VARCHAR NOT NULL, "
                                           "State INTEGER NOT NULL DEFAULT 0, Coupon VARCHAR, "
                                           "PRIMARY KEY (Mailing, Position)) WITHOUT ROWID"));
}
}  // namespace

bool Open(const QByteArray& key) {
    Database& db = Connection();
    bool ok = OpenFile(key);
    const bool locked = DatabaseKeyCheck::InUse(db);
    if (!ok && !locked && QFile::exists(FilePath())) {
        // A journal under another key (data files put back from elsewhere) can be
        // neither read nor settled: it is made again, with a note in the log. A journal
        // that another process holds keeps its rows.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("SendJournal: The send journal could not be opened (DB engine error %1: %2); it "
                                    "is made again.")
                         .arg(db.ErrorCode())
                         .arg(db.ErrorMessage()));
        SendJournalFile::Discard();
        ok = OpenFile(key);
    }
    if (!ok) {
        LogError(QStringLiteral("The send journal could not be opened"), db);
        db.Close();
    }
    return ok;
}

void Close() { Connection().Close(); }

bool Discard() { return SendJournalFile::Discard(); }

bool Record(const QString& mailing, const QStringList& recipients) {
    Database& db = Connection();
    if (!db.IsOpen()) return false;
    if (!db.Begin()) return false;
    bool ok = db.Exec(QStringLiteral("DELETE FROM Journal WHERE Mailing = ?"), {mailing});
    for (int i = 0; ok && i < recipients.size(); ++i)
        ok = db.Exec(QStringLiteral("INSERT INTO Journal (Mailing, Position, Address, State) VALUES (?, ?, ?, 0)"),
                     {mailing, i, recipients.at(i)});
    if (ok && db.Commit()) return true;
    LogError(QStringLiteral("The recipients of mailing %1 could not be recorded").arg(mailing), db);
    db.Rollback();
    return false;
}

bool SetOutcome(const QString& mailing, int position, State state, const QString& coupon) {
    Database& db = Connection();
    // The one write per sent message: kept prepared while the connection stays open.
    static Database::KeptStatement update;
    if (db.IsOpen() && !update.IsValid())
        update = db.Keep(QStringLiteral("UPDATE Journal SET State = ?, Coupon = ? WHERE Mailing = ? AND Position = ?"));
    bool ok = update.IsValid();
    if (ok) {
        update.Bind(1, int(state));
        if (coupon.isEmpty()) update.BindNull(2);
        else update.Bind(2, coupon.toUtf8());
        update.Bind(3, mailing.toUtf8());
        update.Bind(4, position);
        ok = update.Run() && db.Changes() == 1;
    }
    if (!ok) LogError(QStringLiteral("The outcome of a message of mailing %1 could not be recorded").arg(mailing), db);
    return ok;
}

QStringList UnsettledMailings(bool* ok) {
    QStringList mailings;
    Database& db = Connection();
    bool selected = db.IsOpen();
    if (selected)
        for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT DISTINCT Mailing FROM Journal"), {}, &selected))
            mailings << row.Text(QStringLiteral("Mailing"));
    if (ok) *ok = selected;
    return mailings;
}

SettleResult Settle(const QString& mailing) {
    SettleResult result;
    Database& journal = Connection();
    Database& archive = App().DBMailArchive;
    bool ok = journal.IsOpen();
    const auto rows = ok ? journal.Select(QStringLiteral("SELECT Address, State, Coupon FROM Journal WHERE Mailing = ? "
                                                         "AND State <> 0 ORDER BY Position"),
                                          {mailing}, &ok)
                         : QVector<DatabaseRow>();
    if (!ok) {
        LogError(QStringLiteral("The journal of mailing %1 could not be read").arg(mailing), journal);
        return result;
    }
    // Addresses are compared ignoring letter case, as the resume list was de-duplicated;
    // each outcome's lower-case form is made once.
    struct Outcome {
        QString address;
        QString lower;
        bool delivered = false;
        QString coupon;
    };
    QVector<Outcome> outcomes;
    outcomes.reserve(rows.size());
    QSet<QString> reached, deliveredSet;
    bool anyCoupon = false;
    reached.reserve(rows.size());
    deliveredSet.reserve(rows.size());
    for (const DatabaseRow& row : rows) {
        Outcome outcome;
        outcome.address = row.Text(QStringLiteral("Address"));
        outcome.lower = outcome.address.toLower();
        outcome.delivered = row.Int(QStringLiteral("State")) == Delivered;
        if (outcome.delivered) {
            outcome.coupon = row.Text(QStringLiteral("Coupon"));
            anyCoupon = anyCoupon || !outcome.coupon.isEmpty();
            deliveredSet.insert(outcome.lower);
        }
        reached.insert(outcome.lower);
        outcomes.append(std::move(outcome));
    }

    if (!archive.Begin()) {
        LogError(QStringLiteral("Mailing %1 could not be settled").arg(mailing), archive);
        return result;
    }
    const auto fail = [&](const QString& what) {
        LogError(what, archive);
        archive.Rollback();
        return result;
    };
    const auto stored = archive.Select(QStringLiteral("SELECT RecipientsPending, RecipientsSuccess, RecipientsFailed "
                                                      "FROM Archive WHERE Identifier = ?"),
                                       {mailing}, &ok);
    if (!ok) return fail(QStringLiteral("Mailing %1 could not be read").arg(mailing));
    if (!stored.isEmpty()) {
        result.rowFound = true;
        QStringList pending, success, failed;
        for (const QString& entry : Entries(stored.first().Text(QStringLiteral("RecipientsPending"))))
            if (!reached.contains(entry.toLower())) pending << entry;
        // Sets of the listed addresses keep the settle linear in the number of entries.
        QSet<QString> inSuccess, inFailed;
        success = Entries(stored.first().Text(QStringLiteral("RecipientsSuccess")));
        inSuccess.reserve(success.size() + deliveredSet.size());
        for (const QString& entry : std::as_const(success)) inSuccess.insert(entry.toLower());
        for (const Outcome& outcome : std::as_const(outcomes))
            if (outcome.delivered && !inSuccess.contains(outcome.lower))
                success << outcome.address, inSuccess.insert(outcome.lower);
        for (const QString& entry : Entries(stored.first().Text(QStringLiteral("RecipientsFailed"))))
            if (!deliveredSet.contains(entry.toLower())) failed << entry, inFailed.insert(entry.toLower());
        for (const Outcome& outcome : std::as_const(outcomes))
            if (!outcome.delivered && !inFailed.contains(outcome.lower))
                failed << outcome.address, inFailed.insert(outcome.lower);
        result.pending = int(pending.size());
        result.delivered = int(success.size());
        result.failed = int(failed.size());
        result.mailingStatus = pending.isEmpty() ? QStringLiteral("OK") : QStringLiteral("PAUSED");
        if (!archive.Exec(QStringLiteral("UPDATE Archive SET RecipientsPending = ?, RecipientsSuccess = ?, "
                                         "RecipientsFailed = ?, MailsTotal = ?, MailsSent = ?, MailingStatus = ? "
                                         "WHERE Identifier = ?"),
                          {Joined(pending), Joined(success), Joined(failed),
                           QString::number(pending.size() + success.size() + failed.size()),
                           QString::number(success.size() + failed.size()), result.mailingStatus, mailing}))
            return fail(QStringLiteral("Mailing %1 could not be settled").arg(mailing));
        // A recipient keeps one coupon row per mailing, also when a crash let it get
        // the message twice or the settle runs again; its last delivery's code counts.
        QSet<QString> haveCoupon;
        if (anyCoupon) {
            const auto existing = archive.Select(
                QStringLiteral("SELECT Recipient FROM Extras WHERE MailingIDTag = ?"), {mailing}, &ok);
            if (!ok) return fail(QStringLiteral("The coupon codes of mailing %1 could not be read").arg(mailing));
            haveCoupon.reserve(existing.size() + deliveredSet.size());
            for (const DatabaseRow& row : existing) haveCoupon.insert(row.Text(QStringLiteral("Recipient")).toLower());
        }
        struct CouponRow {
            QByteArray identifier;
            const Outcome* outcome;
        };
        QVector<CouponRow> couponRows;
        for (auto it = outcomes.crbegin(); it != outcomes.crend(); ++it) {
            if (!it->delivered || it->coupon.isEmpty() || haveCoupon.contains(it->lower)) continue;
            haveCoupon.insert(it->lower);
            couponRows.append({CreateUniqueIdentifier(false, false, true).toUtf8(), &*it});
        }
        if (!couponRows.isEmpty()) {
            // In the order of their keys the rows are appended to the key's index instead
            // of being spread over its pages.
            std::sort(couponRows.begin(), couponRows.end(),
                      [](const CouponRow& a, const CouponRow& b) { return a.identifier < b.identifier; });
            Database::KeptStatement insert = archive.Keep(
                QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) "
                               "VALUES (?, ?, ?, ?, ?)"));
            const QByteArray mailingText = mailing.toUtf8();
            const QByteArray now = SqlDateTimeNow().toUtf8();
            for (const CouponRow& row : std::as_const(couponRows)) {
                insert.Bind(1, row.identifier);
                insert.Bind(2, mailingText);
                insert.Bind(3, row.outcome->address.toUtf8());
                insert.Bind(4, row.outcome->coupon.toUtf8());
                insert.Bind(5, now);
                if (!insert.Run())
                    return fail(QStringLiteral("The coupon codes of mailing %1 could not be stored").arg(mailing));
            }
        }
    }
    if (!archive.Commit()) return fail(QStringLiteral("Mailing %1 could not be settled").arg(mailing));
    if (!journal.Exec(QStringLiteral("DELETE FROM Journal WHERE Mailing = ?"), {mailing})) {
        // The row is right; the next settle of these rows changes nothing.
        LogError(QStringLiteral("The journal of mailing %1 could not be emptied").arg(mailing), journal);
        return result;
    }
    result.ok = true;
    return result;
}

bool RecoverAll() {
    bool ok = false;
    const QStringList mailings = UnsettledMailings(&ok);
    for (const QString& mailing : mailings) {
        if (!Settle(mailing).ok) ok = false;
        else
            MyLog::Write(QStringLiteral("Info"),
                         QStringLiteral("SendJournal: The interrupted send of mailing %1 has been settled.").arg(mailing));
    }
    return ok;
}
}  // namespace SendJournal
