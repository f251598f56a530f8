#include "records/ProfileSearch.h"

#include "platform/DateTimes.h"
#include "records/AddressLookup.h"

#include <QDateTime>

#include <algorithm>

namespace ProfileSearch {
namespace {

const char* const kColumns[FieldCount] = {"EMailAddress", "Salutation",   "FirstName",    "LastName",
                                          "CustomField1", "CustomField2", "CustomField3", "CustomField4",
                                          "CustomField5", "CustomField6", "SubscribedLists", "Language",
                                          "ProfileQuality"};

QString Select(const char* dateColumn) {
    return QStringLiteral("SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,ProfileQuality,") +
           QLatin1String(dateColumn) + QStringLiteral(" AS UpdateDate,rowid FROM UserProfiles WHERE ");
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
    query.field = field;
    query.comparison = comparison;
    query.text = text;
    // Every search but an address's "is equal to" scans the table: no index holds the date.
    query.inTableOrder = !(field == EMailAddress && comparison == Comparison::IsEqualTo);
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
    query.isFilter = true;
    query.filter = filter;
    query.sql = Select("AdditionDate");
    switch (filter) {
    case Filter::AddedLast30Days:
        query.since = SqlDateTime(now.addDays(-30));
        query.sql += QStringLiteral("AdditionDate >= ?");
        query.params = {query.since};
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
    // The columns a filter reads all stand in an index, whose order the planner may take;
    // the order of the table is the one the search gives and the held rows keep.
    query.sql += QStringLiteral(" ORDER BY rowid");
    return query;
}

qint64 TableEnd(Database& db) {
    bool ok = false;
    const QVariant end = db.SelectValue(QStringLiteral("SELECT max(rowid) FROM UserProfiles"), {}, &ok);
    return ok ? end.toLongLong() : -1;
}

QVector<Part> Parts(const Query& query, qint64 tableEnd, int workers) {
    const QString all = QStringLiteral("SELECT count(*) FROM UserProfiles WHERE ");
    // Below this many rows a part of its own costs more than it saves.
    constexpr qint64 kRowsPerPart = 25000;
    const qint64 count = std::clamp<qint64>(tableEnd / kRowsPerPart, 1, std::max(1, workers));
    if (query.matchesNothing || !query.inTableOrder || count < 2) {
        Query everything;
        everything.sql = all + QStringLiteral("1");
        return {{query, everything}};
    }
    const int where = int(query.sql.indexOf(QStringLiteral(" WHERE "))) + 7;
    QVector<Part> parts;
    for (qint64 i = 0; i < count; ++i) {
        // Stretch i: from its first rowid (none for the first) to the next one's (none for the last).
        QString stretch;
        QVariantList bounds;
        if (i > 0) stretch = QStringLiteral("rowid >= ?"), bounds << tableEnd * i / count + 1;
        if (i + 1 < count) {
            stretch += QLatin1String(i > 0 ? " AND " : "") + QStringLiteral("rowid < ?");
            bounds << tableEnd * (i + 1) / count + 1;
        }
        Part part;
        part.query.sql = query.sql.left(where) + stretch + QStringLiteral(" AND (") + query.sql.mid(where) + u')';
        part.query.params = bounds + query.params;
        part.query.inTableOrder = true;
        part.count.sql = all + stretch;
        part.count.params = bounds;
        parts << part;
    }
    return parts;
}

bool Run(Database& db, const Query& query, QVector<RecordQueries::ListedProfile>& rows, QString* error) {
    return RecordQueries::LoadListedProfiles(db, query.sql, query.params, rows, error);
}

}  // namespace ProfileSearch
