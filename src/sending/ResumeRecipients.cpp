/*
 * Works out who still receives a mailing that is sent on, and takes the others off its archive
 * row. Candidates come from the row's two address lists, ReadStanding judges each of them by
 * Withdrawal on a worker's connection, and Receiving splits them by that result. The standing
 * carries no addresses, only positions, so both calls need the same candidate list in the same
 * order. SetAside then writes the withdrawn ones back inside a transaction that the caller has
 * opened.
 */
#include "sending/ResumeRecipients.h"

#include "database/AsideRead.h"
#include "sending/RecipientSelection.h"
#include "storage/InterruptedSends.h"
#include "profilewrites/ProfileAddresses.h"
#include "values/ValueForms.h"

#include <QSet>

#include <algorithm>

namespace ResumeRecipients {
std::optional<QStringList> Candidates(Database& archive, const QString& mailing, ResumedBy by,
                                      qsizetype* refusalsKept) {
    if (refusalsKept) *refusalsKept = 0;
    bool ok = false;
    const auto rows = archive.Select(
        QStringLiteral("SELECT RecipientsPending, RecipientsFailed FROM Archive WHERE Identifier = ?"), {mailing}, &ok);
    if (!ok || rows.isEmpty()) return std::nullopt;
    QStringList failed = ValueForms::ParseAddressList(rows.first().Value(1).toString());
    if (by == ResumedBy::Program) {
        const std::optional<QStringList> unreached = InterruptedSends::RefusedUnreached(archive, mailing, &ok);
        if (!ok) return std::nullopt;
        // Without a value every refused address is tried again; a value that holds an empty list
        // drops them all.
        if (unreached) {
            // The refusals that the cut-off run recorded stay final for this send.
            QSet<QString> retried;
            for (const QString& entry : *unreached) retried.insert(entry.toLower());
            const qsizetype before = failed.size();
            // With a, b and c refused and only C unreached, c stays in the list and refusalsKept
            // becomes 2.
            failed.removeIf([&retried](const QString& entry) { return !retried.contains(entry.toLower()); });
            if (refusalsKept) *refusalsKept = before - failed.size();
        }
    }
    // Pending first, then the refused ones; each address once (letter case ignored).
    QSet<QString> seen;
    QStringList candidates;
    for (const QString& entry : ValueForms::ParseAddressList(rows.first().Value(0).toString()) + failed) {
        if (seen.contains(entry.toLower())) continue;
        seen.insert(entry.toLower());
        candidates << entry;
    }
    return candidates;
}

std::optional<bool> ListExists(Database& lists, const QString& label) {
    bool ok = false;
    const QVariant count = lists.SelectValue(QStringLiteral("SELECT count(*) FROM Lists WHERE Label = ?"), {label}, &ok);
    // A failed read must stay distinct from a missing list, because false makes Withdrawal report
    // ListDeleted for every address.
    if (!ok) return std::nullopt;
    return count.toLongLong() > 0;
}

// The first reason that applies wins, so a blocked profile that has also left the list is reported
// as blocked. An empty result means "still a recipient" only while ok is true; ok must not be
// null, as it is written unconditionally.
std::optional<ArchiveNotSent::Reason> Withdrawal(Database& profiles, const QString& address, const QString& list,
                                                 bool listExists, bool* ok) {
    *ok = true;
    if (!listExists) return ArchiveNotSent::Reason::ListDeleted;
    const std::optional<DatabaseRow> profile =
        ProfileAddresses::Find(profiles, QStringLiteral("ProfileStatus, SubscribedLists"), address, ok);
    if (!*ok) return std::nullopt;
    if (!profile) return ArchiveNotSent::Reason::ProfileDeleted;
    const QString status = profile->Text(QStringLiteral("ProfileStatus"));
    if (status.compare(u"BLOCKED", Qt::CaseInsensitive) == 0) return ArchiveNotSent::Reason::ProfileBlocked;
    if (status.compare(u"OK", Qt::CaseInsensitive) != 0) return ArchiveNotSent::Reason::ProfileDisabled;
    if (!RecipientSelection::SubscribedForSending(profile->Text(QStringLiteral("SubscribedLists")), list))
        return ArchiveNotSent::Reason::NotSubscribed;
    return std::nullopt;
}

QFuture<std::optional<Standing>> ReadStanding(const Database& profiles, const QStringList& candidates,
                                              const QString& list, bool listExists) {
    return AsideRead::Run<Standing>(
        profiles, [candidates, list, listExists](Database& db) -> std::optional<Standing> {
            Standing standing;
            standing.reserve(candidates.size());
            // One read: every look-up sees the same state of the file.
            std::optional<ReadGuard> read;
            // With the list deleted Withdrawal answers without touching the profiles, so no read
            // is begun.
            if (listExists && !read.emplace(db).Begun()) return std::nullopt;
            for (const QString& address : candidates) {
                bool ok = false;
                const auto reason = Withdrawal(db, address, list, listExists, &ok);
                // One failed look-up discards the whole result: a shortened standing would make
                // Receiving count the remaining candidates as recipients.
                if (!ok) return std::nullopt;
                standing.append(reason ? int(*reason) : -1);
            }
            return standing;
        });
}

QStringList Receiving(const QStringList& candidates, const Standing& standing,
                      QList<std::pair<QString, ArchiveNotSent::Reason>>* withdrawn) {
    QStringList receiving;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        // A candidate beyond the end of the standing counts as still receiving.
        const int reason = i < standing.size() ? standing.at(i) : -1;
        if (reason < 0) receiving << candidates.at(i);
        else withdrawn->append({candidates.at(i), ArchiveNotSent::Reason(reason)});
    }
    return receiving;
}

QString WithdrawalReasons(const QList<std::pair<QString, ArchiveNotSent::Reason>>& withdrawn, const QString& list) {
    using Reason = ArchiveNotSent::Reason;
    // The order here is the order in the log line. A reason without an entry here would be left
    // out of the text, so a new one needs its phrase added.
    const std::pair<Reason, QString> phrases[] = {
        {Reason::ProfileDeleted, QStringLiteral("profile deleted")},
        {Reason::ProfileBlocked, QStringLiteral("profile blocked")},
        {Reason::ProfileDisabled, QStringLiteral("profile disabled")},
        {Reason::NotSubscribed, QStringLiteral("no longer subscribed to the list %1").arg(list)},
        {Reason::ListDeleted, QStringLiteral("list %1 deleted").arg(list)}};
    QStringList parts;
    for (const auto& [reason, phrase] : phrases) {
        // Captured as a copy of its own: clang refuses a structured binding in a capture.
        const auto count = std::count_if(withdrawn.cbegin(), withdrawn.cend(),
                                         [wanted = reason](const auto& entry) { return entry.second == wanted; });
        if (count > 0) parts << phrase + QStringLiteral(": ") + QString::number(count);
    }
    return parts.join(QStringLiteral(", "));
}

bool SetAside(Database& archive, const QString& mailing,
              const QList<std::pair<QString, ArchiveNotSent::Reason>>& withdrawn) {
    // Nothing to remove counts as success, even without an open transaction.
    if (withdrawn.isEmpty()) return true;
    QSet<QString> gone;
    for (const auto& entry : withdrawn) gone.insert(entry.first.toLower());
    // Rebuilds one stored list without the withdrawn addresses, ignoring letter case; the order of
    // the rest is kept.
    const auto without = [&gone](const QString& column) {
        QStringList kept;
        for (const QString& entry : ValueForms::ParseAddressList(column))
            if (!gone.contains(entry.toLower())) kept << entry;
        return ValueForms::WriteAddressList(kept);
    };
    // Only within the caller's transaction: the lists and the records go together.
    if (!archive.InTransaction()) return false;
    bool ok = false;
    const auto rows = archive.Select(
        QStringLiteral("SELECT RecipientsPending, RecipientsFailed FROM Archive WHERE Identifier = ?"), {mailing}, &ok);
    // Each step runs only if the one before succeeded. When Record fails, the UPDATE is already
    // part of the open transaction, so on false the caller has to roll back to keep lists and
    // records in agreement.
    return ok && !rows.isEmpty() &&
           archive.Exec(QStringLiteral("UPDATE Archive SET RecipientsPending = ?, RecipientsFailed = ? WHERE Identifier = ?"),
                        {without(rows.first().Value(0).toString()), without(rows.first().Value(1).toString()), mailing}) &&
           ArchiveNotSent::Record(archive, mailing, withdrawn);
}
}  // namespace ResumeRecipients
