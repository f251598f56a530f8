/*
 * Translates between the stable words or values the program works with and the captions shown in
 * the language in effect. Each set is a table of caption accessor and value, and three templates
 * read it: CaptionOf from value to caption, ValueOf back again, and CaptionsOf for the whole list.
 * The public functions mostly just pair a table with one of these. Captions are fetched anew on
 * each call, so one kept across a change of language may no longer be recognised.
 */
#include "texts/TextValues.h"

#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <iterator>

namespace TextValues {
namespace {

using Accessor = QString (*)(const QString&);

// One row per entry: the accessor that gives its caption, and its stable value.
template <typename Value>
struct Entry {
    // Holds the function, not its text, so the table itself is independent of the language.
    Accessor caption;
    Value value;
};

template <typename Value, size_t N>
QString CaptionOf(const Entry<Value> (&table)[N], const Value& value) {
    for (const auto& entry : table)
        if (entry.value == value) return entry.caption(QString());
    return QString();
}

// The caption must match exactly, including case. If a translation gives two rows the same
// caption, the earlier row wins.
template <typename Value, size_t N>
Value ValueOf(const Entry<Value> (&table)[N], const QString& caption, const Value& none) {
    // Without this, an empty caption would match a row whose accessor returns an empty text.
    if (caption.isEmpty()) return none;
    for (const auto& entry : table)
        if (entry.caption(QString()) == caption) return entry.value;
    return none;
}

template <typename Value, size_t N>
QStringList CaptionsOf(const Entry<Value> (&table)[N]) {
    QStringList list;
    for (const auto& entry : table) list << entry.caption(QString());
    return list;
}

// The row order is what ProfileStatusCaptions returns, so moving a row also moves its caption in
// the list.
const Entry<QString> kProfileStatus[] = {
    {&SayProject::UserProfileStatusActive, QStringLiteral("OK")},
    {&SayProject::UserProfileStatusDisabled, QStringLiteral("DISABLED")},
    {&SayProject::UserProfileStatusBlocked, QStringLiteral("BLOCKED")},
};

const Entry<QString> kMailingStatus[] = {
    {&SayProject::MailingStatusOK, QStringLiteral("OK")},
    {&SayProject::MailingStatusRunning, QStringLiteral("ACTIVE")},
    {&SayProject::MailingStatusPaused, QStringLiteral("PAUSED")},
};

// Unknown has no row: RecipientStateWord gives an empty string for it, and RecipientStateOf
// returns it for a word that matches nothing.
const Entry<RecipientState> kRecipientStates[] = {
    {&Say1::Okay, RecipientState::Delivered},
    {&Say1::Pending, RecipientState::Pending},
    {&Say1::Error, RecipientState::Failed},
};

const Entry<Comparison> kComparisons[] = {
    {&Say1::CompareContains, Comparison::Contains},
    {&Say1::CompareDoesNotContain, Comparison::DoesNotContain},
    {&Say1::CompareIsEqualTo, Comparison::IsEqualTo},
    {&Say1::CompareIsNotEqualTo, Comparison::IsNotEqualTo},
    {&Say1::CompareBeginsWith, Comparison::BeginsWith},
    {&Say1::CompareEndsWith, Comparison::EndsWith},
    {&Say1::CompareGreaterThan, Comparison::GreaterThan},
    {&Say1::CompareLessThan, Comparison::LessThan},
};

// Rows must stay in calendar order for MonthNames, while MonthName and MonthNumber go by the
// stored number: 3 gives March, and 13 gives an empty string.
const Entry<int> kMonths[] = {
    {&Say1::January, 1}, {&Say1::February, 2}, {&Say1::March, 3},     {&Say1::April, 4},
    {&Say1::May, 5},     {&Say1::June, 6},     {&Say1::July, 7},      {&Say1::August, 8},
    {&Say1::September, 9}, {&Say1::October, 10}, {&Say1::November, 11}, {&Say1::December, 12},
};

}  // namespace

QStringList ProfileStatusCaptions() { return CaptionsOf(kProfileStatus); }
QString ProfileStatusCaption(const QString& storedWord) { return CaptionOf(kProfileStatus, storedWord); }
QString ProfileStatusWord(const QString& caption) { return ValueOf(kProfileStatus, caption, QString()); }

QString MailingStatusWord(const QString& storedStatus) { return CaptionOf(kMailingStatus, storedStatus); }
QString MailingStatusStored(const QString& word) { return ValueOf(kMailingStatus, word, QString()); }

QString RecipientStateWord(RecipientState state) { return CaptionOf(kRecipientStates, state); }
RecipientState RecipientStateOf(const QString& word) {
    return ValueOf(kRecipientStates, word, RecipientState::Unknown);
}

QString ComparisonWord(Comparison comparison) { return CaptionOf(kComparisons, comparison); }
Comparison ComparisonOf(const QString& word) { return ValueOf(kComparisons, word, Comparison::Unknown); }

QStringList MonthNames() { return CaptionsOf(kMonths); }
QString MonthName(int month) { return CaptionOf(kMonths, month); }
int MonthNumber(const QString& name) { return ValueOf(kMonths, name, 0); }

// Stored states are compared exactly, so a differently cased word such as "optin" leaves the label
// unmarked.
QString SubscriptionMark(const QString& listLabel, const QString& storedState) {
    if (storedState == u"OPTIN") return listLabel + QStringLiteral(" → ") + SayProject::OptIn();
    if (storedState == u"OPTOUT") return listLabel + QStringLiteral(" → ") + SayProject::OptOut();
    return listLabel;
}

bool IsImportWithoutList(const QString& caption) {
    // The empty check keeps a missing selection from counting as this entry should its text be
    // empty.
    return !caption.isEmpty() && caption == SayProject::ImportWithoutList();
}

}  // namespace TextValues
