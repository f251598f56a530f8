#pragma once
// Every profile of the file as the profile page holds it, in the table's order (by rowid),
// so that a search, a filter, a sort and "Show all" are answered from memory: the values
// of the list's columns, the addition date the filters read, and what a search or a sort
// compares, made once per row (the folded texts of the searchable columns where folding
// changes more than ASCII letters; the rank of each row in the order of each text column,
// made aside).
//
// A row is small: its texts lie packed in one block of its own, one byte a character when
// every character fits in Latin-1 (two otherwise), a date-time as the number of its digits,
// the quality as a number; a text is made only when it is asked for. At a million profiles
// the rows take a few hundred megabytes, not gigabytes. A block never changes once made
// (a change makes the row a new one), so that a worker may read the blocks of the rows it
// was given while the window's thread changes the rows.
//
// The conditions are those of ProfileSearch's queries, evaluated as the engine evaluates
// them: a NULL never matches (not even "does not contain"), LIKE patterns keep the meaning
// of "%" and "_" and compare folded texts, dates compare as texts in code point order, and
// a quality stored as a text is greater than every number.
#include "records/ProfileSearch.h"
#include "records/RecordQueries.h"
#include "storage/ProfileChangeLog.h"

#include <QHash>
#include <QVector>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class WorkerStop;

namespace ProfileTable {

// The list's text columns a sort ranks, by their column in the list.
enum RankedColumn { RankAddress, RankName, RankLists, RankedCount };

struct Block;

// The packed texts of a row, shared by the row and the workers that read them.
class RowTexts {
public:
    RowTexts() = default;
    explicit RowTexts(Block* block) : m_block(block) {}
    RowTexts(const RowTexts& other);
    RowTexts(RowTexts&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    RowTexts& operator=(const RowTexts& other);
    RowTexts& operator=(RowTexts&& other) noexcept;
    ~RowTexts();
    const Block* Get() const { return m_block; }

private:
    Block* m_block = nullptr;
};

class Row {
public:
    Row() = default;
    // The row of these values as stored (a null text for NULL); additionIsText: the
    // addition date is stored as a text (a number orders before every text).
    Row(const RecordQueries::ListedProfile& listed, const QString& additionDate, bool additionIsText = true);

    qint64 Rowid() const { return m_rowid; }
    void SetRowid(qint64 rowid) { m_rowid = rowid; }
    QString Address() const;
    QString FirstName() const;
    QString LastName() const;
    QString SubscribedLists() const;
    QString ProfileStatus() const;
    QVariant ProfileQuality() const;
    QString Date() const;          // UpdateDate as stored
    QString AdditionDate() const;  // as stored; null for NULL
    bool AdditionIsText() const { return m_additionIsText; }
    // The values as the list gives them (dated by UpdateDate).
    RecordQueries::ListedProfile Listed() const;

    // What a sort by state or by date compares: the state's number and the moments of the
    // two dates.
    qint64 StateNumber() const { return m_stateNumber; }
    qint64 Moment() const { return m_moment; }
    qint64 AdditionMoment() const { return m_additionMoment; }

    // Whether the address is this text, exactly; with the text's AddressKeyOf, a look for one
    // address among a million rows compares a number for each and the text for few.
    bool AddressIs(QStringView address) const;
    bool AddressIs(QStringView address, quint32 key) const { return key == m_addressKey && AddressIs(address); }
    static quint32 AddressKeyOf(QStringView address);
    quint32 AddressKey() const { return m_addressKey; }
    // Whether the stored subscriptions hold this text, exactly.
    bool ListsContain(QStringView text) const;

    // The row with one value changed, its ranks kept.
    void SetDate(const QString& stored);
    void SetState(const QString& profileStatus, const QVariant& profileQuality);
    void SetLists(const QString& subscribedLists);
    // The values of stored (the same profile read again), the ranks of this row kept.
    void TakeValues(Row&& stored);

    const RowTexts& Texts() const { return m_texts; }

    // The rank of the row's cell among all rows in each ranked column (equal cells, equal
    // ranks).
    std::array<qint32, RankedCount> rank{};

private:
    friend class RowAccess;
    void MakeSortValues();
    RowTexts m_texts;
    qint64 m_rowid = 0;
    qint64 m_quality = 0;  // the whole number, or the bits of the fraction
    qint64 m_stateNumber = -1, m_moment = -1, m_additionMoment = -1;
    quint8 m_qualityKind = 0;
    bool m_additionIsText = true;
    quint32 m_addressKey = 0;  // AddressKeyOf the address, made with the row's texts
};

// A stored date-time "yyyy-MM-dd hh:mm:ss" as the number of its digits (which orders as
// the text does); -1 for what is no such date-time.
qint64 Moment(const QString& date);
// The state cell's sort number: the quality for "OK", -1 otherwise.
qint64 StateNumber(const RecordQueries::ListedProfile& p);

// Every profile, in the order of the table, with its rowid; logAt (when given) receives
// where the file's record of changes stood as the rows were read (ProfileChangeLog::Now:
// every change the rows do not hold is recorded after it). A large table is read in
// stretches side by side (RowidStretches); stop, when given, interrupts all of them.
bool LoadRows(Database& db, QVector<Row>& rows, QString* error, ProfileChangeLog::Position* logAt = nullptr,
              WorkerStop* stop = nullptr);
// The profiles stored now under these rowids (ascending, distinct), in their order; a
// rowid that holds no profile gives no row.
bool LoadRowsOf(Database& db, const std::vector<qint64>& rowids, QVector<Row>& rows, QString* error);
// The next stretch of the profiles in the table's order: at most limit rows, their rowids
// above afterRowid. A statement of its own, so that a writer waits for one stretch at most.
bool LoadRowsAfter(Database& db, qint64 afterRowid, qsizetype limit, QVector<Row>& rows, QString* error);

// Whether two rows hold the same values (their ranks aside).
bool SameValues(const Row& a, const Row& b);

// What changed in the file beside the rows held: the rowids whose row differs, went or came
// (ascending), of those the ones not held (inserted), and the rows stored now under them
// in their order (none for a row that went), as ProfileListModel takes them in.
struct Changes {
    std::vector<qint64> rowids;
    std::vector<qint64> inserted;
    QVector<Row> stored;
    bool tooMany = false;  // more than the finder's atMost: none are given
    // Where the file's record of changes stood as the rows were read (invalid when it
    // could not tell): the changes recorded after it are still to be followed.
    ProfileChangeLog::Position logAt;
};
// Finds them by comparing the held rows (every profile, ascending by rowid) with the rows
// stored now, given in stretches that follow one another in the table's order (each one
// compared as it comes, so that only one stretch is held besides them).
class ChangeFinder {
public:
    ChangeFinder(QVector<Row> held, qsizetype atMost) : m_held(std::move(held)), m_atMost(atMost) {}
    // The next stretch (ascending rowids above those given before); false once more than
    // atMost rows differ.
    bool Compare(QVector<Row> stored);
    // After the last stretch: every held row beyond it went. Lets the held rows go.
    Changes Finish();

    // The changes among the rows under these rowids alone (ascending, distinct), stored
    // being the rows the file holds under them now in their order: the held rows under
    // them are compared, none other.
    static Changes Among(const QVector<Row>& held, const std::vector<qint64>& rowids, QVector<Row> stored,
                         qsizetype atMost);

private:
    bool Note(qint64 rowid);
    QVector<Row> m_held;
    qsizetype m_atMost;
    qsizetype m_next = 0;  // the first held row not compared yet
    Changes m_changes;
};

// Whether a query is answered from the rows alone (its column is one they hold).
bool Answers(const ProfileSearch::Query& query);
// The text in the form casefold() gives it, sharing the text when folding changes nothing.
QString Folded(const QString& text);
// Whether a folded text matches a LIKE pattern (folded as well): "%" any run of
// characters, "_" one character; no escape.
bool Like(QStringView text, QStringView pattern);

// The positions of the rows that match the query (Answers() holds), in the table's order.
std::vector<int> Matching(const QVector<Row>& rows, const ProfileSearch::Query& query);

// The ranks of texts in the list's order of letters (TextOrder::Collator): equal texts get
// equal ranks, and a < b exactly when rank(a) < rank(b). The ranks lie spaced out between
// 0 and kRankSpan (the lowest above 0), so that a changed text finds a free rank between
// its neighbours without ranking the others again.
constexpr qint32 kRankSpan = qint32(1) << 30;
std::vector<qint32> Ranks(const QStringList& texts);
// What the ranks of a column are made from: the packed texts of the rows, each shared with
// its row (a reference, not a copy), so that a worker makes the cell texts and their ranks
// while the window's thread changes the rows on. The rows themselves are not shared: a
// table shared with a worker would be copied whole, every row of it, by the window's next
// change of any row while the worker ranks.
struct RankInput {
    RankedColumn column = RankAddress;
    std::vector<RowTexts> texts;  // in the order of the rows
    // Set when the rows changed meanwhile: the ranking ends soon with no ranks.
    std::shared_ptr<const std::atomic<bool>> dropped;
};
RankInput RankInputOf(const QVector<Row>& rows, RankedColumn column);
// The ranks of the column's cell texts as the list shows them, one per row of the input
// (the texts the rows had when the input was made).
std::vector<qint32> Ranks(const RankInput& input);
// Ends every ranking under way on a worker and every one asked for later at once, with no
// ranks (an empty result): the program is ending, and a ranking of a large list would hold
// its end up for seconds on a busy machine while the end waits for the workers.
void StopRanking();
bool RankingStopped();

// The member counts of every list over a set of rows, as RecordQueries::CountListMembers
// counts one list in the file, kept as rows are put in and taken out: the profile page's
// held rows keep it, so that the lists page reads a list's counts at once however many
// profiles there are.
class MemberTally {
public:
    // A row put in (sign 1) or taken out (sign -1) as its texts stand.
    void Add(const RowTexts& row, qint64 sign = 1);
    // The counts of other added to these (a tally made aside, and the changes meanwhile).
    void Add(const MemberTally& other);
    RecordQueries::MemberCounts Of(const QString& label) const { return m_counts.value(label); }
    // Over the packed texts of rows, on any thread: none when the program is ending
    // (StopRanking) before it is done.
    static std::optional<MemberTally> Over(const std::vector<RowTexts>& rows);

private:
    QHash<QString, RecordQueries::MemberCounts> m_counts;
};
// The packed texts of the rows, each shared with its row, for a worker to read.
std::vector<RowTexts> TextsOf(const QVector<Row>& rows);

// Texts as SQLite orders them with its BINARY collation (the bytes of their UTF-8 form).
int CompareAsUtf8(QStringView a, QStringView b);

}  // namespace ProfileTable

Q_DECLARE_TYPEINFO(ProfileTable::RowTexts, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(ProfileTable::Row, Q_RELOCATABLE_TYPE);
