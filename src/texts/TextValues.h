#pragma once
// Texts that double as data: pop-up entries, state words and menu entries that the
// program recognises by their text. The shown caption is always the localized text
// of the language in effect; what is stored or decided on is a stable word or value
// that never changes with the language. Recognising a caption compares it with the
// same accessor's result, never with an English literal.
#include <QString>
#include <QStringList>

namespace TextValues {

// ---- Profile status: pop-up entries ↔ ProfileStatus column ("OK", "DISABLED", "BLOCKED")
QStringList ProfileStatusCaptions();                      // in pop-up order: active, disabled, blocked
QString ProfileStatusCaption(const QString& storedWord);  // empty for an unknown word
QString ProfileStatusWord(const QString& caption);        // empty for an unknown caption

// ---- Mailing status: MailingStatus column ("OK", "ACTIVE", "PAUSED") ↔ shown word
QString MailingStatusWord(const QString& storedStatus);   // empty for any other status
QString MailingStatusStored(const QString& word);         // empty for an unknown word

// ---- State of a recipient in the delivery report, or of a tested link
enum class RecipientState { Unknown, Delivered, Pending, Failed };
QString RecipientStateWord(RecipientState state);         // Say1.Okay / Say1.Pending / Say1.Error
RecipientState RecipientStateOf(const QString& word);

// ---- Comparison words of the profile filter and the conditional-statement assistants
enum class Comparison { Unknown, Contains, DoesNotContain, IsEqualTo, IsNotEqualTo, BeginsWith, EndsWith,
                        GreaterThan, LessThan };
QString ComparisonWord(Comparison comparison);
Comparison ComparisonOf(const QString& word);

// ---- Month names in calendar order
QStringList MonthNames();
QString MonthName(int month);             // 1..12; empty otherwise
int MonthNumber(const QString& name);     // 1..12; 0 for an unknown name

// ---- Subscription state words of the profile list ("OK", "OPTIN", "OPTOUT")
// The mark of one subscription: the label alone for "OK", label " → " Opt-In/Opt-Out
// for the pending states; the label alone for any other state.
QString SubscriptionMark(const QString& listLabel, const QString& storedState);

// ---- Entries recognised by their text
// The import list pop-up's row that means "subscribe to no list".
bool IsImportWithoutList(const QString& caption);

}  // namespace TextValues
