#pragma once
// The replies that command actions queue: one finished message per CommandMails row
// (Identifier = its "X-MailerIDTag", RawMessage = its complete text, AdditionDate = the
// action's moment), which the self-service run sends later as stored.
#include "selfservice/CommandUnit.h"

#include <QDateTime>
#include <QString>

enum class ReplyKind { OptIn, Welcome, OptOut, Goodbye, ProfileData, System };

// The subject and body columns of Languages that make a kind.
QString ReplySubjectColumn(ReplyKind kind);
QString ReplyBodyColumn(ReplyKind kind);

// Builds the reply from the language's texts of the kind (plain text, no coupon code,
// the list label or the empty text for the list placeholders) and inserts its row
// through the unit. With "ForwardAllMails" on, a non-empty "CopiesOfCommandMailRepliesRecipient"
// becomes a Cc recipient of the same message. appendix, when not empty, ends the body
// (after placeholders are resolved in it as in the rest of the body); commandError is
// the value of "<.CommandErrors>".
// NotCarriedOut (logged with recipient and language) when the language has no row;
// Failed (logged) when a query, the building or the insert fails. Writes nothing then.
ActionOutcome QueueCommandReply(CommandUnit& unit, const QString& recipient, const QString& language, ReplyKind kind,
                                const QString& list, const QDateTime& moment, const QString& appendix = QString(),
                                const QString& commandError = QString());

// The paragraph that ends a profile-data reply to a deletion request without proof of
// the sender: the recipient's own deletion link and subject, in German for a German
// language label ("deutsch", "german", "de", ...), else in English.
QString DeletionConfirmationParagraph(const QString& recipient, const QString& language);
