#include "records/ProfileTable.h"

#include "platform/DatabaseRows.h"
#include "platform/TextOrder.h"

#include <QCollatorSortKey>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>

namespace ProfileTable {
namespace {

using ProfileSearch::Comparison;
using ProfileSearch::Field;
using ProfileSearch::Filter;

FoldedColumn FoldedOf(int field) {
    switch (field) {
    case ProfileSearch::FirstName: return FoldFirstName;
    case ProfileSearch::LastName: return FoldLastName;
    case ProfileSearch::SubscribedLists: return FoldLists;
    default: return FoldAddress;
    }
}

const QString& ColumnText(const RecordQueries::ListedProfile& p, FoldedColumn column) {
    switch (column) {
    case FoldFirstName: return p.firstName;
    case FoldLastName: return p.lastName;
    case FoldLists: return p.subscribedLists;
    default: return p.address;
    }
}

// The order of the engine's comparison of a number with the bound whole number; a text or
// blob is greater than every number, NULL compares to nothing.
enum class Order { Less, Equal, Greater, None };
Order CompareQuality(const QVariant& stored, qint64 value) {
    switch (stored.typeId()) {
    case QMetaType::LongLong: {
        const qint64 v = stored.toLongLong();
        return v < value ? Order::Less : v > value ? Order::Greater : Order::Equal;
    }
    case QMetaType::Double: {
        const long double v = stored.toDouble(), w = value;
        return v < w ? Order::Less : v > w ? Order::Greater : Order::Equal;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: return Order::Greater;
    default: return Order::None;
    }
}

// A LIKE pattern read once: most are a text between "%" signs, tested without the matcher.
struct Pattern {
    enum class Kind { Equal, Contains, Begins, Ends, General } kind = Kind::General;
    QString whole;  // the folded pattern
    QString core;   // the text between the signs
};
Pattern ReadPattern(const QString& folded) {
    Pattern p;
    p.whole = folded;
    if (folded.contains(u'_')) return p;
    const qsizetype signs = folded.count(u'%');
    const bool leading = folded.startsWith(u'%'), trailing = folded.size() > 1 && folded.endsWith(u'%');
    if (signs == 0) {
        p.kind = Pattern::Kind::Equal;
        p.core = folded;
    } else if (signs == 1 && folded.size() == 1) {
        p.kind = Pattern::Kind::Contains;  // "%": every text
    } else if (signs == 2 && leading && trailing) {
        p.kind = Pattern::Kind::Contains;
        p.core = folded.mid(1, folded.size() - 2);
    } else if (signs == 1 && trailing) {
        p.kind = Pattern::Kind::Begins;
        p.core = folded.left(folded.size() - 1);
    } else if (signs == 1 && leading) {
        p.kind = Pattern::Kind::Ends;
        p.core = folded.mid(1);
    }
    return p;
}

bool Matches(const Pattern& p, QStringView text) {
    switch (p.kind) {
    case Pattern::Kind::Equal: return text == p.core;
    case Pattern::Kind::Contains: return text.contains(p.core);
    case Pattern::Kind::Begins: return text.startsWith(p.core);
    case Pattern::Kind::Ends: return text.endsWith(p.core);
    case Pattern::Kind::General: break;
    }
    return Like(text, p.whole);
}

// One character of a text: two code units for a surrogate pair.
qsizetype CharacterLength(QStringView text, qsizetype at) {
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

}  // namespace

namespace {
const QString kHeldColumns = QStringLiteral(
    "SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,ProfileQuality,UpdateDate,rowid,AdditionDate "
    "FROM UserProfiles");

// The held rows of a query over kHeldColumns, appended in its order; with keys, the query
// has one parameter and runs once for each of them (SelectEachOf).
bool AppendHeld(Database& db, const QString& sql, const std::vector<qint64>* keys, QVector<Row>& rows,
                QString* error) {
    auto shared = std::make_unique<SharedTexts>();
    const auto text = [&shared](const DatabaseCursor& row, int column) {
        return row.IsNull(column) ? QString() : shared->Text(row, column);
    };
    const std::function<void(const DatabaseCursor&)> each = [&](const DatabaseCursor& row) {
        Row held;
        held.listed.address = row.IsNull(0) ? QString() : row.Text(0);
        held.listed.firstName = text(row, 1);
        held.listed.lastName = text(row, 2);
        held.listed.subscribedLists = text(row, 3);
        held.listed.profileStatus = text(row, 4);
        held.listed.profileQuality = row.Value(5);
        held.listed.date = text(row, 6);
        held.listed.rowid = row.Value(7).toLongLong();
        held.additionDate = text(row, 8);
        held.additionIsText = row.IsText(8);
        MakeSortValues(held);
        rows.append(std::move(held));
    };
    return keys ? SelectEachOf(db, sql, *keys, each, error) : SelectEach(db, sql, {}, each, error);
}
}  // namespace

bool LoadRows(Database& db, QVector<Row>& rows, QString* error) {
    rows.clear();
    const bool fine = AppendHeld(db, kHeldColumns + QStringLiteral(" ORDER BY rowid"), nullptr, rows, error);
    if (!fine) rows.clear();
    return fine;
}

bool LoadRowsOf(Database& db, const std::vector<qint64>& rowids, QVector<Row>& rows, QString* error) {
    rows.clear();
    // One lookup per rowid: the engine goes straight to the row, never through the
    // planner's figures, which may be those of a far smaller table.
    const bool fine = AppendHeld(db, kHeldColumns + QStringLiteral(" WHERE rowid = ?"), &rowids, rows, error);
    if (!fine) rows.clear();
    return fine;
}

qint64 Moment(const QString& date) {
    if (date.size() != 19) return -1;
    qint64 value = 0;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = date[i].unicode();
        switch (i) {
        case 4: case 7: if (c != u'-') return -1; break;
        case 10: if (c != u' ') return -1; break;
        case 13: case 16: if (c != u':') return -1; break;
        default:
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
    }
    return value;
}

qint64 StateNumber(const RecordQueries::ListedProfile& p) {
    if (p.profileStatus != u"OK") return -1;
    return p.profileQuality.typeId() == QMetaType::LongLong ? p.profileQuality.toLongLong()
                                                             : p.profileQuality.toString().toLongLong();
}

void MakeSortValues(Row& row) {
    row.stateNumber = StateNumber(row.listed);
    row.moment = Moment(row.listed.date);
    row.additionMoment = Moment(row.additionDate);
}

QString Folded(const QString& text) {
    const qsizetype n = text.size();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    bool upper = false;
    for (qsizetype i = 0; i < n; ++i) {
        if (units[i] >= 0x80) return TextOrder::Folded(text);
        upper = upper || (units[i] >= u'A' && units[i] <= u'Z');
    }
    if (!upper) return text;
    QString folded = text;
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < n; ++i)
        if (out[i] >= u'A' && out[i] <= u'Z') out[i] = char16_t(out[i] + (u'a' - u'A'));
    return folded;
}

bool Like(QStringView text, QStringView pattern) {
    qsizetype t = 0, p = 0;
    qsizetype starAt = -1, starText = 0;  // the last "%" met, and where its run began
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            starAt = ++p;
            starText = t;
            continue;
        }
        if (p < pattern.size() && pattern[p] == u'_') {
            t += CharacterLength(text, t);
            ++p;
            continue;
        }
        if (p < pattern.size() && pattern[p] == text[t]) {
            ++t;
            ++p;
            continue;
        }
        if (starAt < 0) return false;
        // The last "%" takes one more character.
        starText += CharacterLength(text, starText);
        t = starText;
        p = starAt;
    }
    while (p < pattern.size() && pattern[p] == u'%') ++p;
    return p == pattern.size();
}

bool Answers(const ProfileSearch::Query& query) {
    if (query.isFilter || query.matchesNothing) return true;
    switch (query.field) {
    case ProfileSearch::EMailAddress:
    case ProfileSearch::FirstName:
    case ProfileSearch::LastName:
    case ProfileSearch::SubscribedLists:
    case ProfileSearch::ProfileQuality: return true;
    default: return false;
    }
}

bool NeedsFolded(const ProfileSearch::Query& query, FoldedColumn column) {
    if (query.isFilter || query.matchesNothing || query.field == ProfileSearch::ProfileQuality) return false;
    if (query.comparison == Comparison::IsEqualTo && query.field != ProfileSearch::EMailAddress) return false;
    return FoldedOf(query.field) == column;
}

void Fold(QVector<Row>& rows, FoldedColumn column) {
    // A long table is folded in stretches side by side (the caller waits; each row is
    // written by one stretch only). Texts that repeat are shared by the rows
    // (SharedTexts): so are their folded forms, within a stretch.
    constexpr int kStretch = 32768;
    const int stretches = int((rows.size() + kStretch - 1) / kStretch);
    const qsizetype count = rows.size();
    Row* const held = rows.data();  // made the list's own here, so the stretches write in place
    const auto fold = [held, count, column](int s) {
        struct Slot {
            const QChar* from = nullptr;
            QString folded;
        };
        std::vector<Slot> slots(1024);
        const int end = int(std::min<qsizetype>(count, qsizetype(s + 1) * kStretch));
        for (int i = s * kStretch; i < end; ++i) {
            Row& row = held[i];
            const QString& text = ColumnText(row.listed, column);
            if (text.isNull()) {
                row.folded[column] = QString();
                continue;
            }
            Slot& slot = slots[(quintptr(text.constData()) >> 4) % slots.size()];
            if (slot.from != text.constData()) {
                slot.from = text.constData();
                slot.folded = Folded(text);
            }
            row.folded[column] = slot.folded;
        }
    };
    if (stretches < 2) {
        if (stretches == 1) fold(0);
        return;
    }
    std::vector<int> numbers(static_cast<size_t>(stretches));
    std::iota(numbers.begin(), numbers.end(), 0);
    QtConcurrent::blockingMap(numbers, fold);
}

void Refold(Row& row, const std::array<bool, FoldedCount>& folded) {
    for (int c = 0; c < FoldedCount; ++c) {
        const QString& text = ColumnText(row.listed, FoldedColumn(c));
        row.folded[c] = folded[c] && !text.isNull() ? Folded(text) : QString();
    }
}

std::vector<int> Matching(const QVector<Row>& rows, const ProfileSearch::Query& query) {
    std::vector<int> found;
    if (query.matchesNothing) return found;
    // A long table is read in stretches side by side (the rows do not change meanwhile:
    // the caller waits), whose finds one after another are the table's order.
    const auto keep = [&](const auto& holds) {
        constexpr int kStretch = 32768;
        const int stretches = int((rows.size() + kStretch - 1) / kStretch);
        std::vector<std::vector<int>> finds(static_cast<size_t>(std::max(stretches, 1)));
        const auto read = [&](int s) {
            const int end = int(std::min<qsizetype>(rows.size(), qsizetype(s + 1) * kStretch));
            for (int i = s * kStretch; i < end; ++i)
                if (holds(rows[i])) finds[size_t(s)].push_back(i);
        };
        if (stretches < 2) {
            if (stretches == 1) read(0);
        } else {
            std::vector<int> numbers(static_cast<size_t>(stretches));
            std::iota(numbers.begin(), numbers.end(), 0);
            QtConcurrent::blockingMap(numbers, read);
        }
        for (const std::vector<int>& part : finds) found.insert(found.end(), part.begin(), part.end());
    };
    if (query.isFilter) {
        switch (query.filter) {
        case Filter::AddedLast30Days:
            keep([&](const Row& r) { return r.additionIsText && CompareAsUtf8(r.additionDate, query.since) >= 0; });
            break;
        case Filter::PendingOptIn:
            keep([](const Row& r) { return r.listed.subscribedLists.contains(QLatin1StringView(",OPTIN,")); });
            break;
        case Filter::PendingOptOut:
            keep([](const Row& r) { return r.listed.subscribedLists.contains(QLatin1StringView(",OPTOUT,")); });
            break;
        case Filter::WithoutSubscriptions:
            keep([](const Row& r) {
                const QString& lists = r.listed.subscribedLists;
                return !lists.isNull() && (lists.isEmpty() || lists == u"|");
            });
            break;
        case Filter::DisabledOrBlocked:
            keep([](const Row& r) { return r.listed.profileStatus == u"DISABLED" || r.listed.profileStatus == u"BLOCKED"; });
            break;
        }
        return found;
    }
    if (query.field == ProfileSearch::ProfileQuality) {
        const qint64 value = query.params.value(0).toLongLong();
        const Order wanted = query.comparison == Comparison::GreaterThan ? Order::Greater
                             : query.comparison == Comparison::LessThan  ? Order::Less
                                                                         : Order::Equal;
        keep([&](const Row& r) { return CompareQuality(r.listed.profileQuality, value) == wanted; });
        return found;
    }
    const FoldedColumn column = FoldedOf(query.field);
    if (query.comparison == Comparison::IsEqualTo) {
        if (query.field == ProfileSearch::EMailAddress) {
            const QString folded = Folded(query.text);
            keep([&](const Row& r) { return !r.folded[column].isNull() && r.folded[column] == folded; });
        } else {
            keep([&](const Row& r) {
                const QString& text = ColumnText(r.listed, column);
                return !text.isNull() && text == query.text;
            });
        }
        return found;
    }
    const Pattern pattern = ReadPattern(Folded(query.params.value(0).toString()));
    const bool negated = query.comparison == Comparison::DoesNotContain;
    keep([&](const Row& r) {
        const QString& folded = r.folded[column];
        return !folded.isNull() && Matches(pattern, folded) != negated;
    });
    return found;
}

namespace {
std::atomic<bool> g_rankingStopped{false};
}  // namespace

void StopRanking() { g_rankingStopped.store(true, std::memory_order_relaxed); }

bool RankingStopped() { return g_rankingStopped.load(std::memory_order_relaxed); }

RankInput RankInputOf(const QVector<Row>& rows, RankedColumn column) {
    RankInput input;
    input.column = column;
    input.first.reserve(rows.size());
    if (column == RankName) input.second.reserve(rows.size());
    for (const Row& row : rows) {
        const RecordQueries::ListedProfile& p = row.listed;
        input.first << (column == RankAddress ? p.address : column == RankName ? p.firstName : p.subscribedLists);
        if (column == RankName) input.second << p.lastName;
    }
    return input;
}

std::vector<qint32> Ranks(const RankInput& input) {
    if (input.column == RankAddress) return Ranks(input.first);
    // The cell texts are made in slices, so that a stop ends this part soon as well.
    constexpr qsizetype kSlice = 8192;
    QStringList texts;
    texts.reserve(input.first.size());
    for (qsizetype from = 0; from < input.first.size(); from += kSlice) {
        if (RankingStopped()) return {};
        const qsizetype to = std::min(input.first.size(), from + kSlice);
        if (input.column == RankLists) {
            texts << RecordQueries::SubscriptionsTexts(input.first.mid(from, to - from));
            continue;
        }
        for (qsizetype i = from; i < to; ++i) texts << RecordQueries::NameText(input.first[i], input.second.value(i));
    }
    return Ranks(texts);
}

std::vector<qint32> Ranks(const QStringList& texts) {
    const int n = int(texts.size());
    std::vector<qint32> ranks(n);
    const QCollator collator = TextOrder::Collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    for (const QString& text : texts) {
        if (RankingStopped()) return {};
        keys.push_back(collator.sortKey(text));
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Once stopped, every comparison says "not less": the sort runs out in a few quick
    // passes (a valid order, all texts equal) and its result is dropped.
    std::sort(order.begin(), order.end(),
              [&keys](int a, int b) { return !RankingStopped() && keys[a].compare(keys[b]) < 0; });
    if (RankingStopped()) return {};
    std::vector<int> distinct(n);  // the number of different texts up to each place
    for (int i = 0; i < n; ++i)
        distinct[i] = i == 0 ? 1 : distinct[i - 1] + (keys[order[i - 1]].compare(keys[order[i]]) != 0 ? 1 : 0);
    const qint32 stride = std::max<qint32>(1, kRankSpan / (n > 0 ? distinct[n - 1] + 1 : 1));
    for (int i = 0; i < n; ++i) ranks[order[i]] = distinct[i] * stride;
    return ranks;
}

RecordQueries::MemberCounts CountMembers(const QVector<Row>& rows, const QString& label) {
    RecordQueries::MemberCounts counts;
    if (label.isEmpty()) return counts;
    // The file's query narrows the rows by instr() (exact) first; so does this.
    const QString entry = label + u',';
    for (const Row& row : rows)
        if (row.listed.subscribedLists.contains(entry))
            RecordQueries::CountListEntries(row.listed.subscribedLists, label, counts);
    return counts;
}

int CompareAsUtf8(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        // Surrogates stand for code points above every other unit: so do their bytes.
        if (x >= 0xD800 && y >= 0xD800) {
            x = x >= 0xE000 ? char16_t(x - 0x800) : char16_t(x + 0x2000);
            y = y >= 0xE000 ? char16_t(y - 0x800) : char16_t(y + 0x2000);
        }
        return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace ProfileTable
