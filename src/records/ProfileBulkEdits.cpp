/*
 * Rewrites the subscription text, language, status or quality of a set of profiles and collects
 * what each written row then holds. Apply wraps the loop over the addresses in a closure and hands
 * it to the caller's runner; for each address it reads the row, computes one new value by the kind
 * of edit and writes it with the date. Two text helpers, one for chosen lists and one for opt-ins,
 * turn a stored list into a new one without touching the database.
 */
#include "records/ProfileBulkEdits.h"

#include "profilewrites/ProfileWrites.h"
#include "records/RecordWrites.h"
#include "values/ValueForms.h"

#include <QSet>

namespace ProfileBulkEdits {

using ValueForms::SubscriptionEntry;

// An OK entry that is not chosen is dropped, which is how a list gets unsubscribed. With
// "A,OPTIN,t1|B,OK,t2|C,OPTOUT,t3|" stored and A, D chosen, C stays as it was, B goes, and A and D
// follow as OK dated now.
QString ChosenSubscriptions(const QString& stored, const QStringList& chosen, const QString& now) {
    const QSet<QString> chosenSet(chosen.begin(), chosen.end());
    QList<SubscriptionEntry> out;
    QSet<QString> seen;
    for (const SubscriptionEntry& entry : ValueForms::ParseSubscriptions(stored)) {
        const bool pending = entry.state == QLatin1String(ValueForms::kStateOptIn) ||
                             entry.state == QLatin1String(ValueForms::kStateOptOut);
        if (!pending || chosenSet.contains(entry.label) || seen.contains(entry.label)) continue;
        seen.insert(entry.label);
        out << entry;
    }
    // Here seen holds no chosen label, so the check drops just a label chosen twice.
    for (const QString& label : chosen)
        if (!label.isEmpty() && !seen.contains(label)) {
            seen.insert(label);
            out << SubscriptionEntry{label, QString::fromLatin1(ValueForms::kStateOk), now};
        }
    return ValueForms::WriteSubscriptions(out);
}

namespace {
// A null now means remove, any other means confirm.
QString EditOptIns(const QString& stored, const QString* now, bool& changed) {
    QList<SubscriptionEntry> entries = ValueForms::ParseSubscriptions(stored);
    changed = false;
    // Runs from the end so that removeAt shifts no entry still to be visited.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].state != QLatin1String(ValueForms::kStateOptIn)) continue;
        changed = true;
        if (now)
            entries[i] = {entries[i].label, QString::fromLatin1(ValueForms::kStateOk), *now};
        else
            entries.removeAt(i);
    }
    // Without an OPTIN entry the stored text goes back as it was, not parsed and written anew.
    return changed ? ValueForms::WriteSubscriptions(entries) : stored;
}
}  // namespace

QString ConfirmedOptIns(const QString& stored, const QString& now, bool& changed) {
    return EditOptIns(stored, &now, changed);
}
QString RemovedOptIns(const QString& stored, bool& changed) { return EditOptIns(stored, nullptr, changed); }

bool Apply(Database& profiles, const QStringList& addresses, const Edit& edit, const QString& now,
           QHash<QString, Result>& results, QString* error, const RecordWrites::UnitRunner& unit) {
    QHash<QString, Result> changed;
    // Captures locals by reference, so the runner must call it before returning.
    const auto work = [&]() -> bool {
        for (const QString& address : addresses) {
            bool ok = false;
            const QVector<DatabaseRow> rows = profiles.Select(
                QStringLiteral("SELECT SubscribedLists, ProfileStatus, ProfileQuality FROM UserProfiles "
                               "WHERE EMailAddress = ?"),
                {address}, &ok);
            if (!ok) return false;
            if (rows.isEmpty()) continue;  // deleted meanwhile
            Result result{rows[0].Text(QStringLiteral("SubscribedLists")), rows[0].Text(QStringLiteral("ProfileStatus")),
                          rows[0].Value(QStringLiteral("ProfileQuality"))};
            using ProfileWrites::Field;
            Field field = Field::SubscribedLists;
            QVariant value;
            // Turned off by the opt-in kinds alone: a profile without an OPTIN entry gets no new
            // UpdateDate and no place in results.
            bool write = true;
            switch (edit.kind) {
            case Kind::SetSubscriptions:
                result.subscribedLists = ChosenSubscriptions(result.subscribedLists, edit.lists, now);
                value = result.subscribedLists;
                break;
            case Kind::SetLanguage:
                // Result has no language, so the address is reported with its three values as
                // read.
                field = Field::Language;
                value = edit.language;
                break;
            case Kind::SetStatus:
                result.profileStatus = edit.statusRow == 1 ? QStringLiteral("DISABLED")
                                       : edit.statusRow == 2 ? QStringLiteral("BLOCKED")
                                                             : QStringLiteral("OK");
                field = Field::ProfileStatus;
                value = result.profileStatus;
                break;
            case Kind::ConfirmOptIn:
            case Kind::RemoveOptIn:
                result.subscribedLists = edit.kind == Kind::ConfirmOptIn
                                             ? ConfirmedOptIns(result.subscribedLists, now, write)
                                             : RemovedOptIns(result.subscribedLists, write);
                value = result.subscribedLists;
                break;
            case Kind::ResetQuality:
                // Written as decimal text, stored as the number: the result is what the file
                // then holds, which the page's held rows compare as a number.
                result.profileQuality = qint64(100);
                field = Field::ProfileQuality;
                value = QStringLiteral("100");
                break;
            }
            if (!write) continue;
            if (!ProfileWrites::UpdateFields(profiles, address, {{field, value}, {Field::UpdateDate, now}})) return false;
            changed.insert(address, result);
        }
        return true;
    };
    if (!unit) {
        if (error) *error = QStringLiteral("the change names no way to commit it");
        return false;
    }
    if (!unit(profiles, {}, work, error)) return false;
    // Replaces the caller's table whole, and after success only; a failed change leaves it as it
    // was.
    results = changed;
    return true;
}

}  // namespace ProfileBulkEdits
