#include "records/ProfileTable.h"

#include "database/DatabaseRows.h"
#include "database/RowidStretches.h"
#include "codecs/TextOrder.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <numeric>
#include <optional>

namespace ProfileTable {

// ---- The packed texts ------------------------------------------------------------------
//
// A block: its count of holders, whether its characters take two bytes (UTF-16) or one
// (Latin-1), then the fields one after another in the order of Field, each as its length
// and its characters. The length is written in the block's own units, seven (or fifteen)
// bits a unit, the highest bit telling that another unit follows; 0 stands for NULL and
// n + 1 for a text of n characters. A folded field is NULL when the text needs no more
// folding than its ASCII capitals made small as it is read; a date field is NULL when the
// row's moment stands for the date-time.
struct Block {
    std::atomic<int> holders{1};
    bool wide = false;
};

namespace {
enum Field {
    FAddress, FFirstName, FLastName, FLists, FStatus, FQuality, FDate, FAdditionDate,
    FFoldedAddress, FFoldedFirstName, FFoldedLastName, FFoldedLists, FieldCount
};
constexpr size_t kHeader = (sizeof(Block) + 7) & ~size_t(7);

enum QualityKind : quint8 { QualityNull, QualityInteger, QualityReal, QualityText, QualityBlob, QualityOther };

// A field's characters as they lie in a block.
struct View {
    const void* units = nullptr;
    qsizetype size = 0;
    bool wide = false;
    bool null = true;

    char16_t At(qsizetype i) const {
        return wide ? static_cast<const char16_t*>(units)[i] : char16_t(static_cast<const uchar*>(units)[i]);
    }
    QString ToString() const {
        if (null) return QString();
        if (size == 0) return QString(QLatin1StringView(""));
        return wide ? QString(reinterpret_cast<const QChar*>(units), size)
                    : QString::fromLatin1(static_cast<const char*>(units), size);
    }
};

template <typename Unit>
const Unit* UnitsOf(const Block* block) {
    return reinterpret_cast<const Unit*>(reinterpret_cast<const char*>(block) + kHeader);
}

template <typename Unit>
constexpr int kLengthBits = int(sizeof(Unit)) * 8 - 1;

template <typename Unit>
View FieldIn(const Block* block, int field) {
    const Unit* at = UnitsOf<Unit>(block);
    for (int f = 0;; ++f) {
        quint64 length = 0;
        int shift = 0;
        Unit unit;
        do {
            unit = *at++;
            length |= quint64(unit & ((Unit(1) << kLengthBits<Unit>) - 1)) << shift;
            shift += kLengthBits<Unit>;
        } while (unit >> kLengthBits<Unit>);
        if (f == field) {
            View view;
            view.units = at;
            view.wide = sizeof(Unit) == 2;
            view.null = length == 0;
            view.size = length == 0 ? 0 : qsizetype(length - 1);
            return view;
        }
        if (length > 0) at += length - 1;
    }
}

View FieldOf(const Block* block, int field) {
    if (!block) return View{};
    return block->wide ? FieldIn<char16_t>(block, field) : FieldIn<uchar>(block, field);
}

// The units a block holds after its header: the last field's end.
qsizetype UnitsIn(const Block* block) {
    const View last = FieldOf(block, FieldCount - 1);
    const char* end = static_cast<const char*>(last.units) + last.size * (block->wide ? 2 : 1);
    return qsizetype(end - reinterpret_cast<const char*>(block) - qsizetype(kHeader)) / (block->wide ? 2 : 1);
}

// What goes into a block's field: a text (null for NULL) in one or two bytes a character.
struct Source {
    const void* units = nullptr;
    qsizetype size = 0;
    bool wide = false;
    bool null = true;
};
Source SourceOf(const QString& text) {
    return Source{text.constData(), text.size(), true, text.isNull()};
}
Source SourceOf(const View& view) { return Source{view.units, view.size, view.wide, view.null}; }

bool NeedsWide(const Source& s) {
    if (!s.wide || s.null) return false;
    const auto* units = static_cast<const char16_t*>(s.units);
    for (qsizetype i = 0; i < s.size; ++i)
        if (units[i] > 0xFF) return true;
    return false;
}

template <typename Unit>
qsizetype LengthUnits(quint64 value) {
    qsizetype n = 1;
    while (value >>= kLengthBits<Unit>) ++n;
    return n;
}

template <typename Unit>
void Write(Unit* out, const std::array<Source, FieldCount>& fields) {
    for (const Source& s : fields) {
        quint64 length = s.null ? 0 : quint64(s.size) + 1;
        do {
            Unit unit = Unit(length & ((Unit(1) << kLengthBits<Unit>) - 1));
            length >>= kLengthBits<Unit>;
            if (length) unit = Unit(unit | (Unit(1) << kLengthBits<Unit>));
            *out++ = unit;
        } while (length);
        if (s.null) continue;
        if (s.wide == (sizeof(Unit) == 2)) {
            std::memcpy(out, s.units, size_t(s.size) * sizeof(Unit));
        } else if (s.wide) {  // every character fits in a byte here
            const auto* from = static_cast<const char16_t*>(s.units);
            for (qsizetype i = 0; i < s.size; ++i) out[i] = Unit(from[i]);
        } else {
            const auto* from = static_cast<const uchar*>(s.units);
            for (qsizetype i = 0; i < s.size; ++i) out[i] = Unit(from[i]);
        }
        out += s.size;
    }
}

template <typename Unit>
Block* PackAs(const std::array<Source, FieldCount>& fields) {
    qsizetype units = 0;
    for (const Source& s : fields) units += LengthUnits<Unit>(s.null ? 0 : quint64(s.size) + 1) + (s.null ? 0 : s.size);
    void* memory = ::operator new(kHeader + size_t(units) * sizeof(Unit));
    Block* block = new (memory) Block;
    block->wide = sizeof(Unit) == 2;
    Write(reinterpret_cast<Unit*>(static_cast<char*>(memory) + kHeader), fields);
    return block;
}

Block* Pack(const std::array<Source, FieldCount>& fields) {
    const bool wide = std::any_of(fields.begin(), fields.end(), [](const Source& s) { return NeedsWide(s); });
    return wide ? PackAs<char16_t>(fields) : PackAs<uchar>(fields);
}

void Release(Block* block) {
    if (block && block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}

// The folded form of a text for its folded field: NULL when the text is ASCII (its capitals
// are made small as it is read) or folds to itself.
QString FoldedField(const QString& text) {
    if (text.isNull()) return QString();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    bool ascii = true;
    for (qsizetype i = 0; i < text.size() && ascii; ++i) ascii = units[i] < 0x80;
    if (ascii) return QString();
    QString folded = TextOrder::Folded(text);
    return folded == text ? QString() : folded;
}

// The 19 characters of the date-time a moment stands for.
void MomentText(qint64 moment, char16_t (&out)[19]) {
    static constexpr int kDigitAt[14] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int d = 13; d >= 0; --d) {
        out[kDigitAt[d]] = char16_t(u'0' + moment % 10);
        moment /= 10;
    }
    out[4] = out[7] = u'-';
    out[10] = u' ';
    out[13] = out[16] = u':';
}

QString DateText(qint64 moment, const View& stored) {
    if (moment < 0) return stored.ToString();
    char16_t text[19];
    MomentText(moment, text);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

}  // namespace

RowTexts::RowTexts(const RowTexts& other) : m_block(other.m_block) {
    if (m_block) m_block->holders.fetch_add(1, std::memory_order_relaxed);
}

RowTexts& RowTexts::operator=(const RowTexts& other) {
    if (other.m_block) other.m_block->holders.fetch_add(1, std::memory_order_relaxed);
    Release(std::exchange(m_block, other.m_block));
    return *this;
}

RowTexts& RowTexts::operator=(RowTexts&& other) noexcept {
    if (this != &other) Release(std::exchange(m_block, std::exchange(other.m_block, nullptr)));
    return *this;
}

RowTexts::~RowTexts() { Release(m_block); }

// ---- A row -----------------------------------------------------------------------------

// The fields of a row as they stand, for a block made anew with some of them changed.
class RowAccess {
public:
    static std::array<Source, FieldCount> Sources(const Row& row) {
        std::array<Source, FieldCount> fields;
        for (int f = 0; f < FieldCount; ++f) fields[size_t(f)] = SourceOf(FieldOf(row.m_texts.Get(), f));
        return fields;
    }
    static void Repack(Row& row, const std::array<Source, FieldCount>& fields) {
        row.m_texts = RowTexts(Pack(fields));
        row.MakeSortValues();
    }
    static void SetQuality(Row& row, const QVariant& quality, QString& text) {
        row.m_quality = 0;
        switch (quality.typeId()) {
        case QMetaType::UnknownType: row.m_qualityKind = QualityNull; break;
        case QMetaType::LongLong:
            row.m_qualityKind = QualityInteger;
            row.m_quality = quality.toLongLong();
            break;
        case QMetaType::Double: {
            row.m_qualityKind = QualityReal;
            const double value = quality.toDouble();
            std::memcpy(&row.m_quality, &value, sizeof value);
            break;
        }
        case QMetaType::QString:
            row.m_qualityKind = QualityText;
            text = quality.toString();
            break;
        case QMetaType::QByteArray:
            row.m_qualityKind = QualityBlob;
            text = QString::fromLatin1(quality.toByteArray());  // one character a byte, back as it was
            break;
        default:
            row.m_qualityKind = QualityOther;
            text = quality.toString();
            break;
        }
        if (row.m_qualityKind >= QualityText && text.isNull()) text = QString(QLatin1StringView(""));
    }
    static bool Same(const Row& a, const Row& b) {
        if (a.m_rowid != b.m_rowid || a.m_quality != b.m_quality || a.m_qualityKind != b.m_qualityKind ||
            a.m_moment != b.m_moment || a.m_additionMoment != b.m_additionMoment ||
            a.m_additionIsText != b.m_additionIsText)
            return false;
        const Block* x = a.m_texts.Get();
        const Block* y = b.m_texts.Get();
        if (x == y) return true;
        if (!x || !y || x->wide != y->wide) return false;
        // The same values pack into the same units: compare the blocks' units to their end.
        const qsizetype units = UnitsIn(x);
        return units == UnitsIn(y) &&
               std::memcmp(UnitsOf<uchar>(x), UnitsOf<uchar>(y), size_t(units) * (x->wide ? 2 : 1)) == 0;
    }
    static quint8 QualityKindOf(const Row& row) { return row.m_qualityKind; }
    static qint64 QualityBits(const Row& row) { return row.m_quality; }
    static qint64 MomentOf(const QString& date, Source& field) {
        const qint64 moment = Moment(date);
        field = moment >= 0 ? Source{} : SourceOf(date);
        return moment;
    }
};

Row::Row(const RecordQueries::ListedProfile& listed, const QString& additionDate, bool additionIsText)
    : m_rowid(listed.rowid), m_additionIsText(additionIsText) {
    QString qualityText;
    RowAccess::SetQuality(*this, listed.profileQuality, qualityText);
    const QString folded[] = {FoldedField(listed.address), FoldedField(listed.firstName), FoldedField(listed.lastName),
                              FoldedField(listed.subscribedLists)};
    std::array<Source, FieldCount> fields;
    fields[FAddress] = SourceOf(listed.address);
    fields[FFirstName] = SourceOf(listed.firstName);
    fields[FLastName] = SourceOf(listed.lastName);
    fields[FLists] = SourceOf(listed.subscribedLists);
    fields[FStatus] = SourceOf(listed.profileStatus);
    fields[FQuality] = SourceOf(qualityText);
    m_moment = RowAccess::MomentOf(listed.date, fields[FDate]);
    m_additionMoment = RowAccess::MomentOf(additionDate, fields[FAdditionDate]);
    for (int c = 0; c < 4; ++c) fields[size_t(FFoldedAddress + c)] = SourceOf(folded[c]);
    RowAccess::Repack(*this, fields);
}

QString Row::Address() const { return FieldOf(m_texts.Get(), FAddress).ToString(); }
QString Row::FirstName() const { return FieldOf(m_texts.Get(), FFirstName).ToString(); }
QString Row::LastName() const { return FieldOf(m_texts.Get(), FLastName).ToString(); }
QString Row::SubscribedLists() const { return FieldOf(m_texts.Get(), FLists).ToString(); }
QString Row::ProfileStatus() const { return FieldOf(m_texts.Get(), FStatus).ToString(); }

QVariant Row::ProfileQuality() const {
    switch (m_qualityKind) {
    case QualityInteger: return QVariant(m_quality);
    case QualityReal: {
        double value = 0;
        std::memcpy(&value, &m_quality, sizeof value);
        return QVariant(value);
    }
    case QualityText:
    case QualityOther: return QVariant(FieldOf(m_texts.Get(), FQuality).ToString());
    case QualityBlob: return QVariant(FieldOf(m_texts.Get(), FQuality).ToString().toLatin1());
    default: return QVariant();
    }
}

QString Row::Date() const { return DateText(m_moment, FieldOf(m_texts.Get(), FDate)); }
QString Row::AdditionDate() const { return DateText(m_additionMoment, FieldOf(m_texts.Get(), FAdditionDate)); }

RecordQueries::ListedProfile Row::Listed() const {
    return {Address(), FirstName(), LastName(), SubscribedLists(), ProfileStatus(), ProfileQuality(), Date(), m_rowid};
}

namespace {
// FNV-1a over the UTF-16 units, whichever width the block holds them in.
template <typename Unit>
quint32 KeyOfUnits(const Unit* units, qsizetype size) {
    quint32 key = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) key = (key ^ quint32(char16_t(units[i]))) * 16777619u;
    return key;
}
}  // namespace

quint32 Row::AddressKeyOf(QStringView address) { return KeyOfUnits(address.utf16(), address.size()); }

void Row::MakeSortValues() {
    const View address = FieldOf(m_texts.Get(), FAddress);
    m_addressKey = address.wide ? KeyOfUnits(static_cast<const char16_t*>(address.units), address.size)
                                : KeyOfUnits(static_cast<const uchar*>(address.units), address.size);
    // The moments were taken when the dates were packed (a date field is NULL for them).
    const View date = FieldOf(m_texts.Get(), FDate), addition = FieldOf(m_texts.Get(), FAdditionDate);
    if (!date.null) m_moment = -1;
    if (!addition.null) m_additionMoment = -1;
    const View status = FieldOf(m_texts.Get(), FStatus);
    const bool okay = !status.null && status.size == 2 && status.At(0) == u'O' && status.At(1) == u'K';
    m_stateNumber = !okay ? -1 : m_qualityKind == QualityInteger ? m_quality : ProfileQuality().toString().toLongLong();
}

void Row::SetDate(const QString& stored) {
    std::array<Source, FieldCount> fields = RowAccess::Sources(*this);
    const RowTexts old = m_texts;  // the sources lie in the old block
    m_moment = RowAccess::MomentOf(stored, fields[FDate]);
    RowAccess::Repack(*this, fields);
}

void Row::SetState(const QString& profileStatus, const QVariant& profileQuality) {
    std::array<Source, FieldCount> fields = RowAccess::Sources(*this);
    const RowTexts old = m_texts;
    QString qualityText;
    RowAccess::SetQuality(*this, profileQuality, qualityText);
    fields[FStatus] = SourceOf(profileStatus);
    fields[FQuality] = SourceOf(qualityText);
    RowAccess::Repack(*this, fields);
}

void Row::SetLists(const QString& subscribedLists) {
    std::array<Source, FieldCount> fields = RowAccess::Sources(*this);
    const RowTexts old = m_texts;
    const QString folded = FoldedField(subscribedLists);
    fields[FLists] = SourceOf(subscribedLists);
    fields[FFoldedLists] = SourceOf(folded);
    RowAccess::Repack(*this, fields);
}

void Row::TakeValues(Row&& stored) {
    const std::array<qint32, RankedCount> ranks = rank;
    *this = std::move(stored);
    rank = ranks;
}

namespace {
// The units of a view compared with a text: template over the width of the view, the
// view's ASCII capitals made small as they are read when fold is set.
template <typename Unit, bool Fold>
struct Units {
    const Unit* units;
    qsizetype size;
    char16_t operator[](qsizetype i) const {
        const char16_t c = char16_t(units[i]);
        if constexpr (Fold) return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
        return c;
    }
};

template <typename Text>
bool EqualAt(const Text& text, qsizetype at, QStringView pattern) {
    for (qsizetype i = 0; i < pattern.size(); ++i)
        if (text[at + i] != pattern[i].unicode()) return false;
    return true;
}

template <typename Text>
bool ContainsIn(const Text& text, QStringView pattern) {
    const qsizetype n = pattern.size();
    if (n == 0) return true;
    const char16_t first = pattern[0].unicode();
    for (qsizetype at = 0; at + n <= text.size; ++at)
        if (text[at] == first && EqualAt(text, at, pattern)) return true;
    return false;
}

// One character of a text: two code units for a surrogate pair.
template <typename Text>
qsizetype CharacterLength(const Text& text, qsizetype at) {
    return at + 1 < text.size && QChar::isHighSurrogate(text[at]) && QChar::isLowSurrogate(text[at + 1]) ? 2 : 1;
}

template <typename Text>
bool LikeIn(const Text& text, QStringView pattern) {
    qsizetype t = 0, p = 0;
    qsizetype starAt = -1, starText = 0;  // the last "%" met, and where its run began
    while (t < text.size) {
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
        if (p < pattern.size() && pattern[p].unicode() == text[t]) {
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

// Calls f with the view's units as a Units of its width.
template <bool Fold, typename F>
auto Visit(const View& view, const F& f) {
    if (view.wide) return f(Units<char16_t, Fold>{static_cast<const char16_t*>(view.units), view.size});
    return f(Units<uchar, Fold>{static_cast<const uchar*>(view.units), view.size});
}

bool ViewEquals(const View& view, QStringView text) {
    return !view.null && view.size == text.size() &&
           Visit<false>(view, [&](const auto& units) { return EqualAt(units, 0, text); });
}

bool ViewContains(const View& view, QStringView text) {
    if (view.null) return false;
    if (view.wide) return QStringView(static_cast<const char16_t*>(view.units), view.size).contains(text);
    // One byte a character: the library's search for the first one, then the rest.
    const qsizetype n = text.size();
    if (n == 0) return true;
    if (text[0].unicode() > 0xFF) return false;
    const auto* units = static_cast<const uchar*>(view.units);
    const Units<uchar, false> all{units, view.size};
    for (qsizetype at = 0; at + n <= view.size;) {
        const void* found = std::memchr(units + at, int(text[0].unicode()), size_t(view.size - n + 1 - at));
        if (!found) return false;
        at = static_cast<const uchar*>(found) - units;
        if (EqualAt(all, at, text)) return true;
        ++at;
    }
    return false;
}
}  // namespace

bool Row::AddressIs(QStringView address) const { return ViewEquals(FieldOf(m_texts.Get(), FAddress), address); }

bool Row::ListsContain(QStringView text) const { return ViewContains(FieldOf(m_texts.Get(), FLists), text); }

// ---- Reading ---------------------------------------------------------------------------

namespace {
using ProfileSearch::Comparison;

using ProfileSearch::Filter;

int FoldedFieldOf(int field) {
    switch (field) {
    case ProfileSearch::FirstName: return FFoldedFirstName;
    case ProfileSearch::LastName: return FFoldedLastName;
    case ProfileSearch::SubscribedLists: return FFoldedLists;
    default: return FFoldedAddress;
    }
}

int TextFieldOf(int field) {
    switch (field) {
    case ProfileSearch::FirstName: return FFirstName;
    case ProfileSearch::LastName: return FLastName;
    case ProfileSearch::SubscribedLists: return FLists;
    default: return FAddress;
    }
}

// The order of the engine's comparison of a number with the bound whole number; a text or
// blob is greater than every number, NULL compares to nothing.
enum class Order { Less, Equal, Greater, None };
Order CompareQuality(const Row& row, qint64 value) {
    switch (RowAccess::QualityKindOf(row)) {
    case QualityInteger: {
        const qint64 v = RowAccess::QualityBits(row);
        return v < value ? Order::Less : v > value ? Order::Greater : Order::Equal;
    }
    case QualityReal: {
        double real = 0;
        const qint64 bits = RowAccess::QualityBits(row);
        std::memcpy(&real, &bits, sizeof real);
        const long double v = real, w = value;
        return v < w ? Order::Less : v > w ? Order::Greater : Order::Equal;
    }
    case QualityText:
    case QualityBlob: return Order::Greater;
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

template <typename Text>
bool MatchesIn(const Pattern& p, const Text& text) {
    const qsizetype n = p.core.size();
    switch (p.kind) {
    case Pattern::Kind::Equal: return text.size == n && EqualAt(text, 0, p.core);
    case Pattern::Kind::Contains: return ContainsIn(text, p.core);
    case Pattern::Kind::Begins: return text.size >= n && EqualAt(text, 0, p.core);
    case Pattern::Kind::Ends: return text.size >= n && EqualAt(text, text.size - n, p.core);
    case Pattern::Kind::General: break;
    }
    return LikeIn(text, p.whole);
}

// The folded form of a row's searchable text, as a view with the fold it still needs:
// the folded field where there is one, else the text with its ASCII capitals made small.
template <typename F>
bool OnFolded(const Block* block, int textField, int foldedField, const F& f) {
    const View text = FieldOf(block, textField);
    if (text.null) return false;
    const View folded = FieldOf(block, foldedField);
    if (!folded.null) return Visit<false>(folded, f);
    return Visit<true>(text, f);
}
}  // namespace

namespace {
const QString kHeldColumns = QStringLiteral(
    "SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,ProfileQuality,UpdateDate,rowid,AdditionDate "
    "FROM UserProfiles");

// The held rows of a query over kHeldColumns, appended in its order; with keys, the query
// has one parameter and runs once for each of them (SelectEachOf), else once with params.
bool AppendHeld(Database& db, const QString& sql, const std::vector<qint64>* keys, QVector<Row>& rows,
                QString* error, const QVariantList& params = {}) {
    // The texts that repeat (states, dates, names) are made once while they repeat; each
    // row keeps a packed copy of its own.
    auto shared = std::make_unique<SharedTexts>();
    const auto text = [&shared](const DatabaseCursor& row, int column) {
        return row.IsNull(column) ? QString() : shared->Text(row, column);
    };
    const std::function<void(const DatabaseCursor&)> each = [&](const DatabaseCursor& row) {
        RecordQueries::ListedProfile listed;
        listed.address = row.IsNull(0) ? QString() : row.Text(0);
        listed.firstName = text(row, 1);
        listed.lastName = text(row, 2);
        listed.subscribedLists = text(row, 3);
        listed.profileStatus = text(row, 4);
        listed.profileQuality = row.Value(5);
        listed.date = text(row, 6);
        listed.rowid = row.Value(7).toLongLong();
        rows.append(Row(listed, text(row, 8), row.IsText(8)));
    };
    return keys ? SelectEachOf(db, sql, *keys, each, error) : SelectEach(db, sql, params, each, error);
}
}  // namespace

bool LoadRows(Database& db, QVector<Row>& rows, QString* error, ProfileChangeLog::Position* logAt, WorkerStop* stop) {
    rows.clear();
    // Stretches side by side, one state of the file for all: where the record of changes
    // stood is read in it too, so that a follow from there brings every row up to date.
    std::vector<QVector<Row>> parts(RowidStretches::kMostStretches);
    const QString sql = kHeldColumns + QStringLiteral(" WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
    const bool fine = RowidStretches::Read(
        db, QStringLiteral("UserProfiles"),
        [&](Database& on, int index, qint64 from, qint64 to, QString* failure) {
            QVector<Row>& part = parts.at(size_t(index));
            part.clear();  // a stretch read again starts anew
            return AppendHeld(on, sql, nullptr, part, failure, {from, to});
        },
        error, stop,
        [&](Database& on, QString* failure) { return !logAt || ProfileChangeLog::Now(on, *logAt, failure); });
    if (fine) {
        qsizetype total = 0;
        for (const QVector<Row>& part : parts) total += part.size();
        rows = std::move(parts.front());
        rows.reserve(total);
        for (size_t i = 1; i < parts.size(); ++i) rows.append(std::move(parts[i]));
    }
    if (!fine) rows.clear();
    rows.squeeze();  // grown by doubling: up to half of it would stay unused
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

bool LoadRowsAfter(Database& db, qint64 afterRowid, qsizetype limit, QVector<Row>& rows, QString* error) {
    rows.clear();
    const bool fine = AppendHeld(db, kHeldColumns + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?"), nullptr,
                                 rows, error, {afterRowid, qint64(limit)});
    if (!fine) rows.clear();
    return fine;
}

bool SameValues(const Row& a, const Row& b) { return RowAccess::Same(a, b); }

bool ChangeFinder::Note(qint64 rowid) {
    m_changes.rowids.push_back(rowid);
    m_changes.tooMany = m_changes.tooMany || qsizetype(m_changes.rowids.size()) > m_atMost;
    return !m_changes.tooMany;
}

bool ChangeFinder::Compare(QVector<Row> stored) {
    if (m_changes.tooMany) return false;
    for (Row& row : stored) {
        // Held rows before this one went.
        for (; m_next < m_held.size() && m_held.at(m_next).Rowid() < row.Rowid(); ++m_next)
            if (!Note(m_held.at(m_next).Rowid())) return false;
        const bool held = m_next < m_held.size() && m_held.at(m_next).Rowid() == row.Rowid();
        if (held && SameValues(m_held.at(m_next), row)) {
            ++m_next;
            continue;
        }
        if (!Note(row.Rowid())) return false;
        if (held) ++m_next;
        else m_changes.inserted.push_back(row.Rowid());
        m_changes.stored.append(std::move(row));
    }
    return true;
}

Changes ChangeFinder::Among(const QVector<Row>& held, const std::vector<qint64>& rowids, QVector<Row> stored,
                            qsizetype atMost) {
    QVector<Row> there;
    for (const qint64 rowid : rowids) {
        const auto at = std::lower_bound(held.cbegin(), held.cend(), rowid,
                                         [](const Row& r, qint64 id) { return r.Rowid() < id; });
        if (at != held.cend() && at->Rowid() == rowid) there.append(*at);
    }
    ChangeFinder finder(std::move(there), atMost);
    (void)finder.Compare(std::move(stored));
    return finder.Finish();
}

Changes ChangeFinder::Finish() {
    for (; !m_changes.tooMany && m_next < m_held.size(); ++m_next) (void)Note(m_held.at(m_next).Rowid());
    m_held = {};
    if (m_changes.tooMany) m_changes = Changes{{}, {}, {}, true, {}};
    return std::exchange(m_changes, {});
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
    return LikeIn(Units<char16_t, false>{reinterpret_cast<const char16_t*>(text.utf16()), text.size()}, pattern);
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

namespace {
// The threads that read the held rows' stretches for a caller that waits for them (the
// window). They are not the shared pool's: a send's or a list's reads and syncs can take
// every shared thread for seconds, and the stretches queued behind them while the window
// stood still.
Q_GLOBAL_STATIC(QThreadPool, heldRowReaders)
}  // namespace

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
            QtConcurrent::blockingMap(heldRowReaders(), numbers, read);
        }
        for (const std::vector<int>& part : finds) found.insert(found.end(), part.begin(), part.end());
    };
    if (query.isFilter) {
        switch (query.filter) {
        case Filter::AddedLast30Days:
            keep([&](const Row& r) {
                if (!r.AdditionIsText()) return false;
                if (r.AdditionMoment() < 0) return CompareAsUtf8(r.AdditionDate(), query.since) >= 0;
                char16_t text[19];
                MomentText(r.AdditionMoment(), text);
                return CompareAsUtf8(QStringView(text, 19), query.since) >= 0;
            });
            break;
        case Filter::PendingOptIn:
            keep([](const Row& r) { return r.ListsContain(u",OPTIN,"); });
            break;
        case Filter::PendingOptOut:
            keep([](const Row& r) { return r.ListsContain(u",OPTOUT,"); });
            break;
        case Filter::WithoutSubscriptions:
            keep([](const Row& r) {
                const View lists = FieldOf(r.Texts().Get(), FLists);
                return !lists.null && (lists.size == 0 || ViewEquals(lists, u"|"));
            });
            break;
        case Filter::DisabledOrBlocked:
            keep([](const Row& r) {
                const View status = FieldOf(r.Texts().Get(), FStatus);
                return ViewEquals(status, u"DISABLED") || ViewEquals(status, u"BLOCKED");
            });
            break;
        }
        return found;
    }
    if (query.field == ProfileSearch::ProfileQuality) {
        const qint64 value = query.params.value(0).toLongLong();
        const Order wanted = query.comparison == Comparison::GreaterThan ? Order::Greater
                             : query.comparison == Comparison::LessThan  ? Order::Less
                                                                         : Order::Equal;
        keep([&](const Row& r) { return CompareQuality(r, value) == wanted; });
        return found;
    }
    const int textField = TextFieldOf(query.field), foldedField = FoldedFieldOf(query.field);
    if (query.comparison == Comparison::IsEqualTo) {
        if (query.field == ProfileSearch::EMailAddress) {
            const QString folded = Folded(query.text);
            keep([&](const Row& r) {
                return OnFolded(r.Texts().Get(), textField, foldedField, [&](const auto& text) {
                    return text.size == folded.size() && EqualAt(text, 0, folded);
                });
            });
        } else {
            keep([&](const Row& r) { return ViewEquals(FieldOf(r.Texts().Get(), textField), query.text); });
        }
        return found;
    }
    const Pattern pattern = ReadPattern(Folded(query.params.value(0).toString()));
    const bool negated = query.comparison == Comparison::DoesNotContain;
    keep([&](const Row& r) {
        // A NULL matches neither way.
        const View text = FieldOf(r.Texts().Get(), textField);
        if (text.null) return false;
        return OnFolded(r.Texts().Get(), textField, foldedField,
                        [&](const auto& folded) { return MatchesIn(pattern, folded); }) != negated;
    });
    return found;
}

// ---- Ranks -----------------------------------------------------------------------------

namespace {
std::atomic<bool> g_rankingStopped{false};

// The ranks of n items by their sort keys: equal keys, equal ranks, spaced out over the span.
std::vector<qint32> RanksOfKeys(const std::vector<QCollatorSortKey>& keys, const std::atomic<bool>* dropped = nullptr) {
    const auto ended = [dropped] { return RankingStopped() || (dropped && dropped->load(std::memory_order_relaxed)); };
    const int n = int(keys.size());
    std::vector<qint32> ranks(n);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Once stopped, every comparison says "not less": the sort runs out in a few quick
    // passes (a valid order, all texts equal) and its result is dropped.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return !ended() && keys[a].compare(keys[b]) < 0; });
    if (ended()) return {};
    std::vector<int> distinct(n);  // the number of different texts up to each place
    for (int i = 0; i < n; ++i)
        distinct[i] = i == 0 ? 1 : distinct[i - 1] + (keys[order[i - 1]].compare(keys[order[i]]) != 0 ? 1 : 0);
    const qint32 stride = std::max<qint32>(1, kRankSpan / (n > 0 ? distinct[n - 1] + 1 : 1));
    for (int i = 0; i < n; ++i) ranks[order[i]] = distinct[i] * stride;
    return ranks;
}

// The most sort keys held at once. A key takes about 140 bytes (two blocks of the heap): a
// key for each of a million rows would take more memory than all other rank work and the
// rows' own list together, so a long column is ranked in runs of this many rows.
constexpr size_t kKeysAtOnce = size_t(1) << 17;

// The ranks of the n texts that textOf(i) gives, as RanksOfKeys gives them. Up to
// kKeysAtOnce texts are ranked by their keys at once; more are sorted in runs of that many,
// each by its keys, which go again, and the runs are merged: each head of a run has its key
// made a second time, so only the keys of one run and of the runs' heads are held.
template <typename TextOf>
std::vector<qint32> RanksInRuns(size_t n, const TextOf& textOf, const std::atomic<bool>* dropped) {
    const auto ended = [dropped] { return RankingStopped() || (dropped && dropped->load(std::memory_order_relaxed)); };
    const QCollator collator = TextOrder::Collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(std::min(n, kKeysAtOnce));
    const auto makeKeys = [&](size_t from, size_t to) {
        keys.clear();
        for (size_t i = from; i < to; ++i) {
            if (((i - from) & 1023) == 0 && ended()) return false;
            keys.push_back(collator.sortKey(textOf(i)));
        }
        return true;
    };
    if (n <= kKeysAtOnce) return makeKeys(0, n) ? RanksOfKeys(keys, dropped) : std::vector<qint32>{};
    // Each run's rows in the order of their texts, the runs one after another.
    std::vector<int> sorted(n);
    for (size_t from = 0; from < n; from += kKeysAtOnce) {
        const size_t to = std::min(n, from + kKeysAtOnce);
        if (!makeKeys(from, to)) return {};
        const auto first = sorted.begin() + qsizetype(from), last = sorted.begin() + qsizetype(to);
        std::iota(first, last, int(from));
        // Once stopped, every comparison says "not less" (see RanksOfKeys).
        std::sort(first, last, [&](int a, int b) {
            return !ended() && keys[size_t(a) - from].compare(keys[size_t(b) - from]) < 0;
        });
        if (ended()) return {};
    }
    keys = {};
    struct Head {
        QCollatorSortKey key;
        size_t at, end;  // the run's next place in sorted, and its end
    };
    std::vector<Head> heads;
    for (size_t from = 0; from < n; from += kKeysAtOnce)
        heads.push_back(Head{collator.sortKey(textOf(size_t(sorted[from]))), from, std::min(n, from + kKeysAtOnce)});
    // A heap of the runs by their heads' keys, the lowest on top.
    std::vector<size_t> heap(heads.size());
    std::iota(heap.begin(), heap.end(), size_t(0));
    const auto above = [&heads](size_t a, size_t b) { return heads[a].key.compare(heads[b].key) > 0; };
    std::make_heap(heap.begin(), heap.end(), above);
    // The number of different texts up to each row, in the order of the texts.
    std::vector<qint32> ranks(n);
    qint32 distinct = 0;
    std::optional<QCollatorSortKey> previous;
    for (size_t done = 0; !heap.empty(); ++done) {
        if ((done & 1023) == 0 && ended()) return {};
        std::pop_heap(heap.begin(), heap.end(), above);
        Head& head = heads[heap.back()];
        if (!previous || previous->compare(head.key) != 0) ++distinct;
        ranks[size_t(sorted[head.at])] = distinct;
        previous = head.key;
        if (++head.at < head.end) {
            head.key = collator.sortKey(textOf(size_t(sorted[head.at])));
            std::push_heap(heap.begin(), heap.end(), above);
        } else {
            heap.pop_back();
        }
    }
    const qint32 stride = std::max<qint32>(1, kRankSpan / (distinct + 1));
    for (qint32& rank : ranks) rank *= stride;
    return ranks;
}
}  // namespace

void StopRanking() { g_rankingStopped.store(true, std::memory_order_relaxed); }

bool RankingStopped() { return g_rankingStopped.load(std::memory_order_relaxed); }

RankInput RankInputOf(const QVector<Row>& rows, RankedColumn column) { return RankInput{column, TextsOf(rows), nullptr}; }

std::vector<qint32> Ranks(const RankInput& input) {
    const std::vector<RowTexts>& texts = input.texts;
    const QCollator collator = TextOrder::Collator();
    const size_t n = texts.size();
    const std::atomic<bool>* dropped = input.dropped.get();
    const auto ended = [dropped] { return RankingStopped() || (dropped && dropped->load(std::memory_order_relaxed)); };
    if (input.column == RankLists) {
        // Few different subscription texts among many rows: a key for each different one.
        constexpr size_t kSlice = 8192;
        QHash<QString, int> known;
        std::vector<int> textOf(n);
        std::vector<QCollatorSortKey> keys;
        for (size_t from = 0; from < n; from += kSlice) {
            if (ended()) return {};
            const size_t to = std::min(n, from + kSlice);
            QStringList stored;
            stored.reserve(qsizetype(to - from));
            for (size_t i = from; i < to; ++i) stored << FieldOf(texts[i].Get(), FLists).ToString();
            const QStringList cells = RecordQueries::SubscriptionsTexts(stored);
            for (size_t i = from; i < to; ++i) {
                const QString& text = cells[qsizetype(i - from)];
                auto at = known.constFind(text);
                if (at == known.constEnd()) {
                    at = known.insert(text, int(keys.size()));
                    keys.push_back(collator.sortKey(text));
                }
                textOf[i] = *at;
            }
        }
        const std::vector<qint32> distinct = RanksOfKeys(keys, dropped);
        if (distinct.size() != keys.size()) return {};
        std::vector<qint32> ranks(n);
        for (size_t i = 0; i < n; ++i) ranks[i] = distinct[size_t(textOf[i])];
        return ranks;
    }
    // The cell text of each row, made when its key is made and gone again at once.
    return RanksInRuns(
        n,
        [&](size_t i) {
            const Block* block = texts[i].Get();
            return input.column == RankAddress ? FieldOf(block, FAddress).ToString()
                                               : RecordQueries::NameText(FieldOf(block, FFirstName).ToString(),
                                                                         FieldOf(block, FLastName).ToString());
        },
        dropped);
}

std::vector<qint32> Ranks(const QStringList& texts) {
    return RanksInRuns(size_t(texts.size()), [&texts](size_t i) { return texts[qsizetype(i)]; }, nullptr);
}

void MemberTally::Add(const RowTexts& row, qint64 sign) {
    if (!row.Get()) return;
    RecordQueries::ForEachMembership(FieldOf(row.Get(), FLists).ToString(),
                                     [this, sign](QStringView label, RecordQueries::MemberState state) {
                                         RecordQueries::AddMembership(m_counts[label.toString()], state, sign);
                                     });
}

void MemberTally::Add(const MemberTally& other) {
    for (auto it = other.m_counts.cbegin(); it != other.m_counts.cend(); ++it) {
        RecordQueries::MemberCounts& counts = m_counts[it.key()];
        counts.members += it->members;
        counts.subscribers += it->subscribers;
        counts.optIn += it->optIn;
        counts.optOut += it->optOut;
    }
}

std::optional<MemberTally> MemberTally::Over(const std::vector<RowTexts>& rows) {
    MemberTally tally;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % 4096 == 0 && RankingStopped()) return std::nullopt;
        tally.Add(rows[i]);
    }
    return tally;
}

std::vector<RowTexts> TextsOf(const QVector<Row>& rows) {
    std::vector<RowTexts> texts;
    texts.reserve(size_t(rows.size()));
    for (const Row& row : rows) texts.push_back(row.Texts());
    return texts;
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
