#pragma once
// The value forms that the database columns share, parsed and written in one place.
//
// - Date-times: "yyyy-MM-dd HH:mm:ss" texts, see platform/DateTimes.h (SqlDateTime,
//   ParseSqlDateTime, NeverDateTime); they compare correctly as text.
// - Flags: "TRUE" / "FALSE", upper case.
// - Counts: whole numbers written as decimal text ("10" sorts before "9" as text:
//   convert before comparing or adding).
// - Labels: one or more ASCII letters or digits; compared exactly (case-sensitive).
// - E-mail addresses: stored as typed, compared ignoring letter case.
// - Address lists: every address followed by "|" ("a@x.org|b@y.org|"); "" is empty.
// - Subscription lists: entries "Label,STATE,yyyy-MM-dd HH:mm:ss|" one after the
//   other; "" (and a lone "|") means no subscriptions. STATE is "OK", "OPTIN" or
//   "OPTOUT".
//
// Membership is always decided entry by entry: "News" never matches "Newsletter"
// or "news", and an address never matches a longer address that contains it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ValueForms {

// The platform's line end ("\r\n" on Windows, "\n" elsewhere), which ends every line of a
// multi-line text the program composes: mail bodies, snippets, reports, export files.
inline QString LineEnd() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}
// Joins lines, each one (the last included) followed by LineEnd().
QString JoinLines(const QStringList& lines);

// ---- Flags ---------------------------------------------------------------
QString FlagText(bool value);          // "TRUE" / "FALSE"
bool IsTrueFlag(const QString& text);  // exactly "TRUE"

// ---- Counts and integer settings -----------------------------------------
// A whole number from a count column or a setting that may hold text ("3") or a
// number (3). Empty when the value is missing or not a whole number.
std::optional<qint64> ParseInteger(const QVariant& value);

// ---- Labels and addresses ------------------------------------------------
bool IsValidLabel(const QString& label);
// One or more characters, "@", two or more characters; none of them an apostrophe,
// comma, "|", a further "@", "<", ">" or white space.
bool IsValidEMailAddress(const QString& address);
bool SameAddress(const QString& a, const QString& b);  // ignoring letter case

// ---- Address lists -------------------------------------------------------
QStringList ParseAddressList(const QString& text);  // empty entries dropped
QString WriteAddressList(const QStringList& addresses);
bool AddressListContains(const QString& text, const QString& address);
// The list without every entry equal (ignoring case) to address.
QString RemoveFromAddressList(const QString& text, const QString& address);
// The list with address appended (the text is assumed to be a well-formed list).
QString AppendToAddressList(const QString& text, const QString& address);

// ---- Subscription lists --------------------------------------------------
inline const char* const kStateOk = "OK";
inline const char* const kStateOptIn = "OPTIN";
inline const char* const kStateOptOut = "OPTOUT";

struct SubscriptionEntry {
    QString label;
    QString state;
    QString dateTime;  // when the entry got its present state
    bool operator==(const SubscriptionEntry&) const = default;
};

// Entries in stored order. Segments that are empty or lack the two commas are
// skipped (they never match a label).
QList<SubscriptionEntry> ParseSubscriptions(const QString& text);
QString WriteSubscriptions(const QList<SubscriptionEntry>& entries);

// The first entry for the label (exact, case-sensitive), if any.
std::optional<SubscriptionEntry> FindSubscription(const QString& text, const QString& label);
// Whether the label has an entry; with states given, only in one of those states.
bool HasSubscription(const QString& text, const QString& label, const QStringList& states = {});
// Whether the profile receives mailings of the list: an entry in "OK" or "OPTOUT".
bool ReceivesList(const QString& text, const QString& label);
// Every entry for the label replaced by one entry (label, state, dateTime) at the
// place of the first one, or appended. Other segments stay exactly as they were.
QString SetSubscription(const QString& text, const QString& label, const QString& state,
                        const QString& dateTime);
// The text without any entry for the label; other segments stay as they were.
QString RemoveSubscription(const QString& text, const QString& label);
// The text with every entry for label carrying newLabel instead; state, date and the
// other segments stay exactly as they were.
QString RenameSubscription(const QString& text, const QString& label, const QString& newLabel);
// True for "" and for texts with no entry at all (such as a lone "|").
bool HasNoSubscriptions(const QString& text);

}  // namespace ValueForms
