#pragma once
// The search and the predefined filters of the profile list, as queries with bound
// values. The connections run with case-sensitive LIKE (labels are compared exactly), so
// the text comparisons fold both sides themselves (the connection's "casefold" function):
// they ignore the letter case of every alphabet and keep the meaning of a "%" or "_" that
// the user types. "is equal to" compares exactly, except on the address, which is the same
// address in any letter case.
#include "database/Database.h"
#include "records/RecordQueries.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace ProfileSearch {

// The searchable fields, by their position in the field pop-up.
enum Field {
    EMailAddress, Salutation, FirstName, LastName, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6,
    SubscribedLists, Language, ProfileQuality, FieldCount
};
enum class Comparison { Contains, DoesNotContain, IsEqualTo, BeginsWith, EndsWith, GreaterThan, LessThan };

// The comparisons a field offers, in their order.
QList<Comparison> ComparisonsOf(int field);

// The five predefined filters, by their position in the menu.
enum class Filter { AddedLast30Days, PendingOptIn, PendingOptOut, WithoutSubscriptions, DisabledOrBlocked };

struct Query {
    QString sql;
    QVariantList params;
    bool matchesNothing = false;  // the condition can hold for no profile (a quality that is no number)
    // The query reads the whole table in the order of its rows, so that stretches of the
    // table read one after another give the same rows in the same order.
    bool inTableOrder = false;
    // The condition as values, for the rows held in memory (records/ProfileTable): a
    // search of field by comparison with text, or a predefined filter (since: the moment
    // of AddedLast30Days). A filter's rows are dated by AdditionDate.
    bool isFilter = false;
    int field = EMailAddress;
    Comparison comparison = Comparison::Contains;
    QString text;
    Filter filter = Filter::AddedLast30Days;
    QString since;
};
// The search: the rows dated by UpdateDate.
Query SearchQuery(int field, Comparison comparison, const QString& text);
// A predefined filter: the rows dated by AdditionDate, in the order of the table (as the
// search's); now is the local date-time.
Query FilterQuery(Filter filter, const QDateTime& now);

// A search read in parts side by side, each part on a connection of its own: a long
// table is cut into stretches of rowids (the first without a lower bound, the last without
// an upper one), and the parts' rows one after another are the whole query's rows. One
// part (the query itself) for a short table or a query that does not read the table in
// its order. tableEnd is the highest rowid of the table.
struct Part {
    Query query;
    Query count;  // the number of profiles in the stretch
};
QVector<Part> Parts(const Query& query, qint64 tableEnd, int workers);
// The table's highest rowid (0 when it is empty); -1 when it could not be read.
qint64 TableEnd(Database& db);

// Runs a query of the two above and reads the listed profiles, with their rowids.
bool Run(Database& db, const Query& query, QVector<RecordQueries::ListedProfile>& rows, QString* error);

}  // namespace ProfileSearch
