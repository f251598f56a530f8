#include "records/ProfileSearch.h"

#include "platform/DateTimes.h"
#include "records/AddressLookup.h"

#include <QDateTime>

namespace ProfileSearch {
namespace {

const char* const kColumns[FieldCount] = {"EMailAddress", "Salutation",   "FirstName",    "LastName",
                                          "CustomField1", "CustomField2", "CustomField3", "CustomField4",
                                          "CustomField5", "CustomField6", "SubscribedLists", "Language",
                                          "ProfileQuality"};

QString Select(const char* dateColumn) {
    return QStringLiteral("SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,ProfileQuality,") +
           QLatin1String(dateColumn) + QStringLiteral(" AS UpdateDate FROM UserProfiles WHERE ");
}

// A whole number as the quality column holds it.
bool WholeNumber(const QString& text, qint64& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && !text.isEmpty() && !text.contains(u' ') && !text.contains(u'+');
}

}  // namespace

QList<Comparison> ComparisonsOf(int field) {
    if (field == SubscribedLists || field == Language)
        return {Comparison::Contains, Comparison::DoesNotContain, Comparison::IsEqualTo};
    if (field == ProfileQuality) return {Comparison::IsEqualTo, Comparison::GreaterThan, Comparison::LessThan};
    return {Comparison::Contains, Comparison::DoesNotContain, Comparison::IsEqualTo, Comparison::BeginsWith,
            Comparison::EndsWith};
}

Query SearchQuery(int field, Comparison comparison, const QString& text) {
    Query query;
    const QString column = QLatin1String(kColumns[field >= 0 && field < FieldCount ? field : 0]);
    query.sql = Select("UpdateDate");
    if (field == ProfileQuality) {
        // A quality is a whole number; any other text finds nothing.
        qint64 value = 0;
        if (!WholeNumber(text, value) || !ComparisonsOf(field).contains(comparison)) {
            query.matchesNothing = true;
            query.sql += QStringLiteral("0");
            return query;
        }
        const char* op = comparison == Comparison::GreaterThan ? ">" : comparison == Comparison::LessThan ? "<" : "=";
        query.sql += column + u' ' + QLatin1String(op) + QStringLiteral(" ?");
        query.params = {value};
        return query;
    }
    switch (comparison) {
    case Comparison::IsEqualTo:
        // Addresses are the same address in any letter case; every other field compares exactly.
        // The address is found through its indexes, then compared as before; the rows
        // come in the order of a read of the whole table.
        query.sql += field == EMailAddress ? QStringLiteral("rowid IN (") + AddressLookup::CandidateRowids(QStringLiteral("?1")) +
                                                 QStringLiteral(") AND casefold(EMailAddress) = casefold(?1) "
                                                                "ORDER BY rowid")
                                           : column + QStringLiteral(" = ?");
        query.params = {text};
        return query;
    case Comparison::DoesNotContain:
        query.sql += QStringLiteral("NOT (casefold(") + column + QStringLiteral(") LIKE casefold(?))");
        query.params = {u'%' + text + u'%'};
        return query;
    case Comparison::BeginsWith:
        query.params = {text + u'%'};
        break;
    case Comparison::EndsWith:
        query.params = {u'%' + text};
        break;
    default:
        query.params = {u'%' + text + u'%'};
        break;
    }
    query.sql += QStringLiteral("casefold(") + column + QStringLiteral(") LIKE casefold(?)");
    return query;
}

Query FilterQuery(Filter filter, const QDateTime& now) {
    Query query;
    query.sql = Select("AdditionDate");
    switch (filter) {
    case Filter::AddedLast30Days:
        query.sql += QStringLiteral("AdditionDate >= ?");
        query.params = {SqlDateTime(now.addDays(-30))};
        break;
    // Entries are "label,STATE,date-time|" with labels of letters and digits, so the state
    // word between two commas is the state of an entry, never part of a label.
    case Filter::PendingOptIn:
        query.sql += QStringLiteral("instr(SubscribedLists, ',OPTIN,') > 0");
        break;
    case Filter::PendingOptOut:
        query.sql += QStringLiteral("instr(SubscribedLists, ',OPTOUT,') > 0");
        break;
    case Filter::WithoutSubscriptions:
        query.sql += QStringLiteral("(SubscribedLists = '' OR SubscribedLists = '|')");
        break;
    case Filter::DisabledOrBlocked:
        query.sql += QStringLiteral("(ProfileStatus = 'DISABLED' OR ProfileStatus = 'BLOCKED')");
        break;
    }
    return query;
}

bool Run(Database& db, const Query& query, QVector<RecordQueries::ListedProfile>& rows, QString* error) {
    return RecordQueries::LoadListedProfiles(db, query.sql, query.params, rows, error);
}

}  // namespace ProfileSearch
