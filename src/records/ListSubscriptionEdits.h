#pragma once
// The changes that the mailing lists page's bulk tasks make to one profile's
// subscription list (merge, duplicate, subscribe all, remove all), and the change a save
// of a list's new label or options makes. Each works on the raw
// text segment by segment ("|" ends a segment): an entry belongs to a list only when its
// segment starts with exactly that label and a comma, so "News" never touches
// "NewsLetter" or "news". An entry is changed or removed only when it is well formed
// (label, state, "yyyy-MM-dd HH:mm:ss", closing "|"); anything else, and every other
// segment, stays character for character as it was. Entry order is kept.
#include <QString>

namespace ListSubscriptionEdits {

// Whether some segment starts with label and a comma, whatever its state or form.
bool HoldsList(const QString& text, const QString& label);

// Merge, first pass: when the text holds no entry of target, the first well-formed OK
// entry of source becomes target's OK entry dated now, in its place.
QString MergedIntoTarget(const QString& text, const QString& source, const QString& target, const QString& now,
                         bool& changed);
// Merge, second pass: the first well-formed OPTIN or OPTOUT entry of label is removed.
QString PendingRemoved(const QString& text, const QString& label, bool& changed);
// Duplicate: with a well-formed OK entry of source and no entry of newLabel, newLabel's
// OK entry dated now is appended.
QString Duplicated(const QString& text, const QString& source, const QString& newLabel, const QString& now,
                   bool& changed);
// Subscribe all, first pass: the first well-formed OPTIN or OPTOUT entry of label becomes
// OK dated now, in its place.
QString PendingConfirmed(const QString& text, const QString& label, const QString& now, bool& changed);
// Subscribe all, second pass: a text that holds no entry of label gets its OK entry
// dated now at the end (after a "|" of its own when the text does not end with one).
QString Appended(const QString& text, const QString& label, const QString& now, bool& changed);
// Remove all: the first well-formed entry of label, in any state, is removed; its
// neighbours stay joined by one "|".
QString Removed(const QString& text, const QString& label, bool& changed);

// A list's label or options changed: every entry of label carries newLabel, each keeping
// its date; a pending opt-in goes, and a pending opt-out becomes OK (its confirmation
// names the old label, and dropping it would unsubscribe a member who never confirmed).
// Entries of other lists stay, and so does the text when it holds no entry of label.
QString Relabeled(const QString& text, const QString& label, const QString& newLabel, bool& changed);

// Whether the text holds a well-formed OK entry of label.
bool HoldsConfirmed(const QString& text, const QString& label);

}  // namespace ListSubscriptionEdits
