#pragma once
// What a decoded subject asks for, and the pieces of text the analysis takes from a
// mail, without any database: the command patterns, the parameter fields, the token
// of a command text, the addresses in a text and the "X-MailerIDTag" values that a
// returned mail quotes. Every search here is linear in the text it reads, so that no
// mail, however large or garbled, holds the analysis up.
#include "selfservice/CommandMailInfo.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace CommandRecognition {
struct Recognized {
    CommandMailKind kind = CommandMailKind::UnknownMail;
    QString label;       // the list label (list commands)
    QString parameters;  // SubscribeList: the text after the label's "**"; EditProfile: the parameter text
    QString token;       // the token field of the command text, empty when none
};

// The first command of the table whose pattern the subject holds (letter case ignored,
// anywhere in it; every command before the bounce words), else "UnknownMail". The
// commands accept their plain form and the form with a token field: in
// RemoveFromList, ConfirmOptIn and ConfirmOptOut the captured text splits at its last
// asterisk into label and token; ShowProfile and DeleteProfile take "*<token>" before
// their closing "**".
Recognized Recognize(const QString& subject);

// The count tab-separated fields of a parameter text as the greedy field pattern reads
// them: with surplus tabs the first field takes the leading fields with their tabs;
// with too few tabs there are no fields.
std::optional<QStringList> SplitFields(const QString& text, int count);

// The first address of a text by the address pattern of the security rules (one or
// more characters, "@", two or more; none of them an apostrophe, comma, "|", "@",
// "<", ">" or white space); empty when none.
QString ExtractEMailAddress(const QString& text);

// The addresses of a text by the pattern of returned mails (the same characters,
// bounded by word boundaries at both ends), in order, at most limit of them, each
// address (ignoring letter case) once.
QStringList AddressesInText(const QString& text, int limit);

// The values of every "X-MailerIDTag" header quoted in a text (folded or not): the
// identifier and the token after its last blank. At most limit of them.
struct MailerTag {
    QString identifier;
    QString token;
};
QList<MailerTag> MailerTagsInText(const QString& text, int limit);

// Whether the text names an "X-MailerIDTag" header at all (letter case ignored); fast.
bool MayQuoteMailerTag(QStringView text);
bool MayQuoteMailerTag(QByteArrayView text);

// The first address of the text for which one of the text's "X-MailerIDTag" values
// carries a valid returned-mail token; empty when none does.
QString ReturnedMailRecipient(const QString& text);
}  // namespace CommandRecognition
