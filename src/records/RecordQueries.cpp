/*
 * Reads profiles, lists, languages, templates, archived and scheduled mailings from the database
 * and turns them into the rows the program's lists show, with state, name, subscription and date
 * cells made as text. Small queries go through Run, which gathers the whole result, while the
 * large profile and archive reads take one row at a time through SelectEach. Loaders return false
 * and fill the error text when a query fails. The subscriptions column is read in two ways: a
 * pattern makes the display text, and ForEachMembership splits the entries strictly for counting,
 * with AddMembership keeping the totals.
 */
#include "records/RecordQueries.h"

#include "database/DatabaseRows.h"
#include "database/RowidStretches.h"
#include "platform/DateTimes.h"
#include "codecs/PackedAttachments.h"
#include "codecs/TextOrder.h"
#include "records/SendDateRules.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace RecordQueries {
namespace {

const QString kArrow = QStringLiteral(" \u2192 ");

// The state words of the subscription cells, looked up once for a whole list.
struct StateWords {
    QString okay = Say1::Okay(), optIn = SayProject::OptIn(), optOut = SayProject::OptOut();
};
// Each entry that fits the pattern gives label, arrow and state word; its date-time must be there
// but is not shown. "News,OK,2024-01-02 03:04:05|Shop,OPTOUT,2024-01-02 03:04:05" becomes "News →
// " with the okay word, " | ", then "Shop → " with the opt-out word. Text that fits nowhere is
// passed over without an error.
QString SubscriptionsTextIn(const QString& subscribedLists, const StateWords& words) {
    // Static, so the pattern is compiled once and not for each cell. Group 1 is the label and
    // group 2 the whole state; a new group in front of them would shift the numbers read below.
    static const QRegularExpression pattern(QStringLiteral(
        "([^\\W,]+),((OK)|(OPTIN)|(OPTOUT)),(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})"));
    QString text;
    if (subscribedLists.isEmpty()) return text;
    QRegularExpressionMatchIterator it = pattern.globalMatch(subscribedLists);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!text.isEmpty()) text += QStringLiteral(" | ");
        const QStringView state = m.capturedView(2);
        text += m.capturedView(1);
        text += kArrow;
        // The last branch needs no test, as the pattern lets just these three states through. A
        // state added to the pattern needs its own branch here, or it would be shown as opted out.
        text += state == u"OK" ? words.okay : state == u"OPTIN" ? words.optIn : words.optOut;
    }
    return text;
}

// The rows are replaced whether or not the statement succeeds, so callers pass a local result and
// touch their own output after a true return. The error text is written on failure alone, and may
// be null.
bool Run(Database& db, const QString& sql, const QVariantList& params, QVector<DatabaseRow>& rows,
         QString* error) {
    bool ok = false;
    rows = db.Select(sql, params, &ok);
    if (!ok && error) *error = db.IsOpen() ? db.ErrorMessage() : QStringLiteral("the database is not open");
    // A failure must not leave an empty message, even when the database has none to give.
    if (!ok && error && error->isEmpty()) *error = QStringLiteral("unknown database error");
    return ok;
}

// A subscription entry as written: label, state, date-time.
const QRegularExpression& DateTimePattern() {
    // Checks the form, not the calendar: "2024-99-99 99:99:99" matches.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    return pattern;
}

// The date of an SQL date-time text; the common full form is read directly (the
// general parser is slow for lists of many thousand rows).
QDate SqlDate(const QString& text) {
    if (text.size() == 19) {
        // Reads count digits from a position as a number: for "2024-05-06 07:08:09", digits(5, 2)
        // gives 5. A character that is no ASCII digit gives -1, which fails the range checks of
        // the time below.
        const auto digits = [&](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i) {
                const QChar c = text[i];
                if (c < u'0' || c > u'9') return -1;
                value = value * 10 + (c.unicode() - u'0');
            }
            return value;
        };
        if (text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' && text[16] == u':') {
            const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
            // The time is checked though the date alone is returned: a text such as "2024-05-06
            // 25:00:00" is not accepted here but goes on to the general parser, which decides
            // about it.
            if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60)
                return QDate(digits(0, 4), digits(5, 2), digits(8, 2));  // invalid when a part is not
        }
    }
    return ParseSqlDateTime(text).date();
}

// Every cell but the date's.
void FillCells(ProfileRow& row, const QString& address, const QString& firstName, const QString& lastName,
               const QString& subscribedLists, const QString& profileStatus, const QVariant& profileQuality,
               const StateWords* words = nullptr) {
    // A profile in state "OK" with quality 80 shows "OK 80°" and carries the tag "80"; every other
    // state shows its stored word and carries -1. StateText and StateTag give the same values for
    // single cells, so a change here belongs there too.
    if (profileStatus == u"OK") {
        const QString quality = profileQuality.toString();
        row.stateText = profileStatus + u' ' + quality + QStringLiteral("°");
        row.stateTag = quality;
    } else {
        row.stateText = profileStatus;
        row.stateTag = -1;
    }
    row.address = address;
    // Without the test an empty first name would put a space in front of the last name. NameText
    // follows the same rule.
    row.name = firstName.isEmpty() ? lastName : firstName + u' ' + lastName;
    // Without words given, SubscriptionsText looks the state words up anew for this one row.
    row.subscriptions = words ? SubscriptionsTextIn(subscribedLists, *words) : SubscriptionsText(subscribedLists);
}

// The locale and its date format come from the caller, so this step does not look them up itself.
// A date that cannot be read leaves the date cell empty, while updateDate and stored keep the text
// as it was.
ProfileRow BuildRow(const QLocale& locale, const QString& dateFormat, const QString& address,
                    const QString& firstName, const QString& lastName, const QString& subscribedLists,
                    const QString& profileStatus, const QVariant& profileQuality, const QString& updateDate) {
    ProfileRow row;
    FillCells(row, address, firstName, lastName, subscribedLists, profileStatus, profileQuality);
    const QDate date = SqlDate(updateDate);
    row.dateText = date.isValid() ? locale.toString(date, dateFormat) : QString();
    row.updateDate = updateDate;
    // Filled by position, so the order must stay that of ListedProfile's fields; the rowid is not
    // among these values.
    row.stored = {address, firstName, lastName, subscribedLists, profileStatus, profileQuality, updateDate};
    return row;
}

// Finds the columns by name, so the query may select them in any order but must name all seven
// this way.
ProfileRow BuildRow(const QLocale& locale, const QString& dateFormat, const DatabaseRow& r) {
    return BuildRow(locale, dateFormat, r.Text(QStringLiteral("EMailAddress")), r.Text(QStringLiteral("FirstName")),
                    r.Text(QStringLiteral("LastName")), r.Text(QStringLiteral("SubscribedLists")),
                    r.Text(QStringLiteral("ProfileStatus")), r.Value(QStringLiteral("ProfileQuality")),
                    r.Text(QStringLiteral("UpdateDate")));
}

}  // namespace


// Looks the three state words up on each call; for many cells SubscriptionsTexts does it once.
QString SubscriptionsText(const QString& subscribedLists) { return SubscriptionsTextIn(subscribedLists, StateWords()); }

// Gives one text per input in the same order, an empty one where no entry fits, so that positions
// in the two lists correspond.
QStringList SubscriptionsTexts(const QStringList& subscribedLists) {
    const StateWords words;
    QStringList texts;
    texts.reserve(subscribedLists.size());
    for (const QString& stored : subscribedLists) texts << SubscriptionsTextIn(stored, words);
    return texts;
}

ProfileRow BuildProfileRow(const QString& address, const QString& firstName, const QString& lastName,
                           const QString& subscribedLists, const QString& profileStatus,
                           const QVariant& profileQuality, const QString& updateDate) {
    const QLocale locale;
    return BuildRow(locale, locale.dateFormat(QLocale::ShortFormat), address, firstName, lastName, subscribedLists,
                    profileStatus, profileQuality, updateDate);
}

ProfileRow BuildProfileRow(const DatabaseRow& r) {
    const QLocale locale;
    return BuildRow(locale, locale.dateFormat(QLocale::ShortFormat), r);
}

QString StateText(const QString& profileStatus, const QVariant& profileQuality) {
    return profileStatus == u"OK" ? profileStatus + u' ' + profileQuality.toString() + QStringLiteral("°")
                                  : profileStatus;
}

// The tag is the quality as text for "OK" and the number -1 otherwise, so a reader has to expect
// both kinds of value.
QVariant StateTag(const QString& profileStatus, const QVariant& profileQuality) {
    return profileStatus == u"OK" ? QVariant(profileQuality.toString()) : QVariant(-1);
}

QString NameText(const QString& firstName, const QString& lastName) {
    return firstName.isEmpty() ? lastName : firstName + u' ' + lastName;
}

QString ShortDateText(const QString& stored) {
    const QDate date = SqlDate(stored);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// Columns are read by position: address, first name, last name, subscriptions, state, quality and
// date, then optionally the rowid. A statement given here must keep that order.
bool LoadListedProfiles(Database& db, const QString& sql, const QVariantList& params, QVector<ListedProfile>& rows,
                        QString* error) {
    rows.clear();
    // Names, subscriptions, states and dates repeat from row to row: shared texts instead
    // of a copy per row (the address is the key, never repeated).
    auto shared = std::make_unique<SharedTexts>();
    const bool fine = SelectEach(
        db, sql, params,
        [&](const DatabaseCursor& row) {
            ListedProfile profile;
            profile.address = row.Text(0);
            profile.firstName = shared->Text(row, 1);
            profile.lastName = shared->Text(row, 2);
            profile.subscribedLists = shared->Text(row, 3);
            profile.profileStatus = shared->Text(row, 4);
            profile.profileQuality = row.Value(5);
            profile.date = shared->Text(row, 6);
            // Statements without an eighth column, such as the one in LoadProfiles, leave the
            // rowid at its default.
            if (row.ColumnCount() > 7) profile.rowid = row.Value(7).toLongLong();
            rows.append(std::move(profile));
        },
        error);
    // Rows are appended as they arrive, so a read that breaks off has already left some; they are
    // dropped so that the caller does not take a part for the whole.
    if (!fine) rows.clear();
    return fine;
}

namespace {
// The rows in the user's order of their labels (Ä beside A, letter case ignored).
template <typename Row>
void SortByLabel(QVector<Row>& rows) {
    QStringList labels;
    labels.reserve(rows.size());
    for (const Row& row : rows) labels << row.label;
    QVector<Row> sorted;
    sorted.reserve(rows.size());
    // The order holds positions in the unsorted rows: labels "b", "a" give 1, 0, so rows[1] is
    // moved first. Each position must come once, since a row is empty-handed after its move.
    for (int i : TextOrder::AscendingOrder(labels)) sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}
}  // namespace

bool LoadProfiles(Database& db, QVector<ListedProfile>& rows, QString* error) {
    return LoadListedProfiles(db,
                              QStringLiteral("SELECT EMailAddress,FirstName,LastName,SubscribedLists,ProfileStatus,"
                                             "ProfileQuality,UpdateDate FROM UserProfiles"),
                              {}, rows, error);
}

bool LoadLists(Database& db, QVector<ListRow>& rows, QString* error) {
    QVector<DatabaseRow> result;
    // The engine's order compares label texts by its own collation; SortByLabel then puts the rows
    // in the user's order.
    if (!Run(db, QStringLiteral("SELECT Label,Description FROM Lists ORDER BY Label ASC"), {}, result, error))
        return false;
    // Cleared after the query has succeeded, so a failed reload leaves the caller's earlier rows
    // standing. The profile and archive loaders differ: they empty the rows at the start.
    rows.clear();
    for (const DatabaseRow& r : result)
        rows.append({r.Text(QStringLiteral("Label")), r.Text(QStringLiteral("Description"))});
    SortByLabel(rows);
    return true;
}

bool LoadLanguages(Database& db, QVector<LanguageRow>& rows, QString* error) {
    QVector<DatabaseRow> result;
    if (!Run(db, QStringLiteral("SELECT Label,DefaultLanguage FROM Languages ORDER BY Label ASC"), {}, result, error))
        return false;
    rows.clear();
    for (const DatabaseRow& r : result) {
        const QString label = r.Text(QStringLiteral("Label"));
        const bool isDefault = r.Text(QStringLiteral("DefaultLanguage")) == u"TRUE";
        // The first text is for display and may carry the default-language note; the second stays
        // the stored label, which is the one to look a language up by.
        rows.append({isDefault ? label + u' ' + SayProject::DefaultLanguage() : label, label});
    }
    SortByLabel(rows);
    return true;
}

bool LoadTemplates(Database& db, QVector<TemplateRow>& rows, QString* error) {
    QVector<DatabaseRow> result;
    // Whether there are attachments is worked out inside the statement, so the result carries a
    // number and not the attachments themselves.
    if (!Run(db,
             QStringLiteral("SELECT Label,Subject,%1 AS HasAttachments FROM Templates ORDER BY Label ASC")
                 .arg(PackedAttachments::HasAttachmentsExpression()),
             {}, result, error))
        return false;
    rows.clear();
    for (const DatabaseRow& r : result)
        rows.append({r.Text(QStringLiteral("Label")), r.Text(QStringLiteral("Subject")),
                     r.Int(QStringLiteral("HasAttachments")) != 0});
    SortByLabel(rows);
    return true;
}

// An origin other than "USER" counts as scheduled: "PAUSED" gives " (PAUSE)" for a user's mailing
// and " (SCHED_PAUSE)" otherwise. A status not listed gives no suffix.
QString ArchiveSuffix(const QString& status, const QString& origin) {
    const bool user = origin == u"USER";
    if (status == u"OK") return user ? QStringLiteral(" (OK)") : QStringLiteral(" (SCHED_OK)");
    if (status == u"ACTIVE") return user ? QStringLiteral(" (ACTIVE)") : QStringLiteral(" (SCHED_ACTIVE)");
    if (status == u"PAUSED") return user ? QStringLiteral(" (PAUSE)") : QStringLiteral(" (SCHED_PAUSE)");
    return QString();
}

// The date of every archived mailing by row id, read from an index that holds it: in
// the row it stands behind the recipient lists, whose long overflow chains a read of
// the date would fetch and decrypt in full.
bool LoadArchiveDates(Database& db, QHash<qint64, QString>& dates, QString* error) {
    const auto each = [&dates](const DatabaseCursor& row) { dates.insert(row.Value(0).toLongLong(), row.Text(1)); };
    // Failures of the first two attempts are kept here and not reported, as a later attempt may
    // still succeed; the caller's error receives the last attempt's message alone.
    QString failure;
    // INDEXED BY makes SQLite refuse the statement when the index is missing, instead of quietly
    // choosing a slower plan; that refusal is what leads to the next attempt.
    if (SelectEach(db, QStringLiteral("SELECT rowid, AdditionDate FROM Archive INDEXED BY ArchiveStatusDate"), {}, each,
                   &failure))
        return true;
    // A file that has not got that index yet (it is added at start-up): the planner reads
    // the date from the archive's first index, which holds it as well.
    dates.clear();
    if (SelectEach(db, QStringLiteral("SELECT rowid, AdditionDate FROM Archive INDEXED BY Index1"), {}, each, &failure))
        return true;
    // Each attempt starts from an empty table, so dates from one that broke off midway do not mix
    // with the next. The last statement names no index and so works in a file that has neither.
    dates.clear();
    return SelectEach(db, QStringLiteral("SELECT rowid, AdditionDate FROM Archive"), {}, each, error);
}

bool LoadArchive(Database& db, QVector<ArchiveRow>& rows, QString* error) {
    rows.clear();
    if (!db.IsOpen()) {
        if (error) *error = QStringLiteral("the database is not open");
        return false;
    }
    QHash<qint64, QString> dates;
    if (!LoadArchiveDates(db, dates, error)) return false;
    // Only the columns in front of the recipient lists are read from the rows.
    const QLocale locale;
    // The columns are taken by number below, 0 for the rowid up to 7 for the status; a column put
    // in between shifts those after it.
    const bool fine = SelectEach(
        db,
        QStringLiteral("SELECT rowid,Identifier,Subject,%1 AS HasAttachments,TargetList,Language,MailingOrigin,"
                       "MailingStatus FROM Archive")
            .arg(PackedAttachments::HasAttachmentsExpression()),
        {},
        [&](const DatabaseCursor& r) {
            ArchiveRow row;
            row.identifier = r.Text(1);
            row.subject = r.Text(2);
            row.attachments = r.Value(3).toLongLong() != 0;
            row.targetText = r.Text(4) + kArrow + r.Text(5);
            row.status = r.Text(7);
            row.suffix = ArchiveSuffix(row.status, r.Text(6));
            // Joins the two reads by rowid. A rowid missing from the dates gives a null text, and
            // whatever does not parse to a valid date-time leaves the date cell unset while the
            // row is still listed.
            const QDateTime when = ParseSqlDateTime(dates.value(r.Value(0).toLongLong()));
            if (when.isValid())
                row.dateText = locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
                               locale.toString(when.time(), QLocale::ShortFormat);
            rows.append(std::move(row));
        },
        error);
    if (!fine) rows.clear();
    return fine;
}

bool LoadScheduledMailings(Database& db, QVector<SchedulerRow>& rows, QString* error) {
    QVector<DatabaseRow> result;
    if (!Run(db,
             QStringLiteral("SELECT Identifier,TimeCode,TargetList,Language,Subject,%1 AS HasAttachments "
                            "FROM Mailings")
                 .arg(PackedAttachments::HasAttachmentsExpression()),
             {}, result, error))
        return false;
    rows.clear();
    for (const DatabaseRow& r : result) {
        SchedulerRow row;
        row.identifier = r.Text(QStringLiteral("Identifier"));
        row.timeCode = r.Text(QStringLiteral("TimeCode"));
        // The readable rule is derived from the time code, which the row keeps as stored beside
        // it.
        row.ruleText = SendDateRules::RuleText(row.timeCode);
        row.targetText = r.Text(QStringLiteral("TargetList")) + kArrow + r.Text(QStringLiteral("Language"));
        row.subject = r.Text(QStringLiteral("Subject"));
        row.attachments = r.Int(QStringLiteral("HasAttachments")) != 0;
        rows.append(row);
    }
    return true;
}

bool LoadLabels(Database& db, const QString& table, QStringList& labels, QString* error) {
    QVector<DatabaseRow> result;
    // The table name is one of the program's own, never outside input.
    if (!Run(db, QStringLiteral("SELECT Label FROM %1").arg(table), {}, result, error)) return false;
    labels.clear();
    for (const DatabaseRow& r : result) labels << r.Text(QStringLiteral("Label"));
    return true;
}

// A missing record is no failure: the result is true with found false, and row is left as it was.
// Callers must check both. If several records share the key, the first one returned is taken.
bool ReadRecord(Database& db, const QString& table, const QString& keyColumn, const QString& key,
                DatabaseRow& row, bool& found, QString* error) {
    QVector<DatabaseRow> result;
    found = false;
    // SQL cannot bind table and column names, so these are put into the text, while the key is
    // bound as a parameter and needs no quoting.
    if (!Run(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}, result, error))
        return false;
    if (!result.isEmpty()) {
        row = result.first();
        found = true;
    }
    return true;
}

bool CountRows(Database& db, const QString& table, qint64& count, QString* error) {
    QVector<DatabaseRow> result;
    if (!Run(db, QStringLiteral("SELECT count(*) AS N FROM %1").arg(table), {}, result, error)) return false;
    count = result.isEmpty() ? 0 : result.first().Int(QStringLiteral("N"));
    return true;
}

bool HasRows(Database& db, const QString& table, bool& any, QString* error) {
    QVector<DatabaseRow> result;
    // EXISTS stops at the first row it meets, where CountRows would have to go through the whole
    // table.
    if (!Run(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1) AS N").arg(table), {}, result, error)) return false;
    any = !result.isEmpty() && result.first().Int(QStringLiteral("N")) != 0;
    return true;
}

bool CountListMembers(Database& profiles, const QString& label, MemberCounts& counts, QString* error) {
    counts = {};
    // An empty label names no list, so the answer is zero members and success, without reading the
    // table.
    if (label.isEmpty()) return true;
    // instr() is exact (case-sensitive) and only narrows the rows; the entries decide. Row by
    // row: a list of a million members holds a gigabyte of subscriptions; in stretches side
    // by side, each counted apart.
    std::array<MemberCounts, RowidStretches::kMostStretches> parts{};
    // For the label "News" the statement looks for "News,", which also lets through a row holding
    // "OldNews,OK,…"; CountListEntries compares whole labels and leaves that one out.
    const QString sql = QStringLiteral(
        "SELECT SubscribedLists FROM UserProfiles WHERE rowid BETWEEN ? AND ? AND instr(SubscribedLists, ?) > 0");
    if (!RowidStretches::Read(
            profiles, QStringLiteral("UserProfiles"),
            [&](Database& on, int index, qint64 from, qint64 to, QString* failure) {
                // Each stretch writes to its own element, so stretches running side by side need
                // no lock; the sums are made after Read has returned.
                MemberCounts& part = parts.at(size_t(index));
                part = {};  // a stretch counted again starts anew
                return SelectEach(on, sql, {from, to, label + u','},
                                  [&](const DatabaseCursor& row) { CountListEntries(row.Text(0), label, part); }, failure);
            },
            error))
        return false;
    for (const MemberCounts& part : parts) {
        counts.members += part.members;
        counts.subscribers += part.subscribers;
        counts.optIn += part.optIn;
        counts.optOut += part.optOut;
    }
    return true;
}

namespace {
// Whether the text is a stored date-time as DateTimePattern() takes it: the common form
// (ASCII digits) is told at once, every other text by the pattern itself.
bool IsDateTime(QStringView when) {
    // A "d" stands for an ASCII digit and every other character for itself. The loop stops at the
    // first mismatch, and the pattern then has the last word.
    static constexpr char kForm[] = "dddd-dd-dd dd:dd:dd";
    bool plain = when.size() == 19;
    for (qsizetype i = 0; plain && i < 19; ++i) {
        const char16_t c = when[i].unicode();
        plain = kForm[i] == 'd' ? (c >= u'0' && c <= u'9') : c == char16_t(kForm[i]);
    }
    return plain || DateTimePattern().match(when).hasMatch();
}
}  // namespace

// Takes entries of the form "label,state,date-time" separated by "|" and calls each for those that
// are complete; an entry with a comma missing, an unknown state or a malformed date-time is
// skipped and the rest still count. A null onlyLabel reports every list, any other just the list
// of exactly that label.
void ForEachMembership(QStringView subscribedLists, const std::function<void(QStringView label, MemberState state)>& each,
                       QStringView onlyLabel) {
    // Holds views into subscribedLists, not copies, as do the labels given to the callback; one
    // that wants to keep a label beyond the text's life must copy it.
    QVarLengthArray<QStringView, 8> counted;  // a profile counts once per list
    for (QStringView segment : subscribedLists.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype first = segment.indexOf(u',');
        if (first < 0) continue;
        const QStringView label = segment.left(first);
        if (!onlyLabel.isNull() && label != onlyLabel) continue;
        const qsizetype second = segment.indexOf(u',', first + 1);
        if (second < 0) continue;
        const QStringView state = segment.mid(first + 1, second - first - 1);
        MemberState member;
        if (state == u"OK")
            member = MemberState::Subscriber;
        else if (state == u"OPTIN")
            member = MemberState::OptIn;
        else if (state == u"OPTOUT")
            member = MemberState::OptOut;
        else
            continue;
        // Everything behind the second comma has to be the date-time, so an entry with a further
        // field is skipped.
        if (!IsDateTime(segment.mid(second + 1))) continue;
        // Checked after the entry has proved valid, so a broken entry does not use up its list:
        // "News,OK,bad|News,OPTOUT,2024-01-02 03:04:05" reports News once, as opted out. Of two
        // valid entries for one list the first counts.
        if (std::find(counted.cbegin(), counted.cend(), label) != counted.cend()) continue;
        counted.append(label);
        each(label, member);
        if (!onlyLabel.isNull()) return;
    }
}

// A sign of -1 takes out what 1 put in. The members are the sum of the three states, so a new
// state needs a case here, or members would grow without it.
void AddMembership(MemberCounts& counts, MemberState state, qint64 sign) {
    counts.members += sign;
    switch (state) {
    case MemberState::Subscriber: counts.subscribers += sign; break;
    case MemberState::OptIn: counts.optIn += sign; break;
    case MemberState::OptOut: counts.optOut += sign; break;
    }
}

// Adds to the counts without resetting them, so CountListMembers can call it row after row on the
// same part.
void CountListEntries(QStringView subscribedLists, const QString& label, MemberCounts& counts) {
    // Needed because a null label would turn into a null onlyLabel, and ForEachMembership would
    // then report every list.
    if (label.isEmpty()) return;
    ForEachMembership(subscribedLists, [&counts](QStringView, MemberState state) { AddMembership(counts, state); },
                      label);
}

bool CountPausedMailings(Database& archive, const QString& label, qint64& count, QString* error) {
    QVector<DatabaseRow> result;
    if (!Run(archive,
             QStringLiteral("SELECT count(*) AS N FROM Archive WHERE TargetList = ? AND MailingStatus = 'PAUSED'"),
             {label}, result, error))
        return false;
    count = result.isEmpty() ? 0 : result.first().Int(QStringLiteral("N"));
    return true;
}

bool CountLanguageProfiles(Database& profiles, const QString& label, qint64& inLanguage, qint64& all,
                           QString* error) {
    QVector<DatabaseRow> result;
    // The comparison yields 1 or 0, so its sum counts the profiles in the language; a NULL
    // language adds nothing. Over an empty table sum() gives NULL, which coalesce turns into 0.
    // One statement gives both numbers from the same state of the table.
    if (!Run(profiles,
             QStringLiteral("SELECT count(*) AS N, coalesce(sum(Language = ?), 0) AS L FROM UserProfiles"), {label},
             result, error))
        return false;
    all = result.isEmpty() ? 0 : result.first().Int(QStringLiteral("N"));
    inLanguage = result.isEmpty() ? 0 : result.first().Int(QStringLiteral("L"));
    return true;
}

}  // namespace RecordQueries
