/*
 * Turns one language's stored texts into a finished reply and adds it to the caller's unit of
 * work. The reply kind selects a pair of column names, which fetch subject and body; the body
 * takes the appendix, the message is built, and its text is inserted last, so that every earlier
 * exit leaves the unit without a row. Opening, committing and undoing the unit stay with the
 * caller. The deletion paragraph is built separately, as text that can be passed in as such an
 * appendix.
 */
#include "selfservice/CommandReplies.h"

#include "mail/CommandTokens.h"
#include "sending/RecipientMessage.h"
#include "mail/PlaceholderCollection.h"
#include "platform/DateTimes.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

namespace {
struct KindColumns {
    ReplyKind kind;
    const char* subject;
    const char* body;
};

// These names are pasted into the SELECT as identifiers and used again to read the row, so each
// must match a column of Languages exactly.
const KindColumns kKinds[] = {
    {ReplyKind::OptIn, "OptInSubject", "OptInMessageBody"},
    {ReplyKind::Welcome, "WelcomeSubject", "WelcomeMessageBody"},
    {ReplyKind::OptOut, "OptOutSubject", "OptOutMessageBody"},
    {ReplyKind::Goodbye, "GoodbyeSubject", "GoodbyeMessageBody"},
    {ReplyKind::ProfileData, "ProfileDataSubject", "ProfileDataMessageBody"},
    {ReplyKind::System, "SystemSubject", "SystemMessageBody"},
};

// A kind without a row in the table gets the first entry, the opt-in texts; a new ReplyKind
// therefore needs its own row.
const KindColumns& Columns(ReplyKind kind) {
    for (const KindColumns& columns : kKinds)
        if (columns.kind == kind) return columns;
    return kKinds[0];
}

ActionOutcome Fail(const QString& message) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("QueueCommandReply: ") + message);
    return ActionOutcome::Failed;
}

// Short codes must match the whole label, longer words may also begin it: " Deutsch (Sie) " is
// trimmed, lowered and matched by its start, while "de-at" is not German here and leads to the
// English text.
bool IsGermanLabel(const QString& language) {
    const QString label = language.trimmed().toLower();
    for (const char* word : {"de", "deu", "ger", "german", "deutsch"})
        if (label == QLatin1String(word)) return true;
    return label.startsWith(QLatin1String("deutsch")) || label.startsWith(QLatin1String("german"));
}
}  // namespace

QString ReplySubjectColumn(ReplyKind kind) { return QString::fromLatin1(Columns(kind).subject); }
QString ReplyBodyColumn(ReplyKind kind) { return QString::fromLatin1(Columns(kind).body); }

ActionOutcome QueueCommandReply(CommandUnit& unit, const QString& recipient, const QString& language, ReplyKind kind,
                                const QString& list, const QDateTime& moment, const QString& appendix,
                                const QString& commandError) {
    const QString subjectColumn = ReplySubjectColumn(kind);
    const QString bodyColumn = ReplyBodyColumn(kind);
    bool ok = false;
    // The column names come from the fixed table above; the label is bound.
    const auto rows = App().DBMailingLanguages.Select(
        QStringLiteral("SELECT Label, %1, %2 FROM Languages WHERE Label = ?").arg(subjectColumn, bodyColumn),
        {language}, &ok);
    // An empty result alone can't tell a failed query from a missing language; ok separates Failed
    // from NotCarriedOut.
    if (!ok)
        return Fail(QStringLiteral("reading the language \"") + language + QStringLiteral("\": ") +
                    EngineErrorText(App().DBMailingLanguages.LastFailure()));
    if (rows.isEmpty()) {
        MyLog::Write(QStringLiteral("Warning"), QStringLiteral("QueueCommandReply: the command mail of ") + recipient +
                                                    QStringLiteral(" was not carried out: the language \"") + language +
                                                    QStringLiteral("\" has no texts."));
        return ActionOutcome::NotCarriedOut;
    }
    QString body = rows.first().Text(bodyColumn);
    // The appendix is set off by one blank line: "Hello" gets two line ends before it, a body that
    // already ends with one gets one more, and an empty body gets none.
    if (!appendix.isEmpty()) {
        if (!body.isEmpty() && !body.endsWith(ValueForms::LineEnd())) body += ValueForms::LineEnd();
        if (!body.isEmpty()) body += ValueForms::LineEnd();
        body += appendix;
    }
    OutgoingMessage message = BuildEmailMessage(recipient, rows.first().Text(subjectColumn), body, QString(), false,
                                                QString(), list, {}, commandError);
    if (message.IsNull()) return Fail(QStringLiteral("the reply to ") + recipient + QStringLiteral(" could not be built: ") +
                                      message.ErrorText());
    // The copy recipient has to be added before ToBytes() below, since the stored text is what is
    // sent later.
    if (Settings::Flag(SettingKey::ForwardAllMails, false)) {
        const QString copy = Settings::Text(SettingKey::CopiesOfCommandMailRepliesRecipient).trimmed();
        if (!copy.isEmpty()) message.AddCopyRecipient(copy);
    }
    // The identifier names the row, so a message without one is refused before anything is
    // written.
    const QString identifier = message.MailerIDTag();
    if (identifier.isEmpty()) return Fail(QStringLiteral("the reply to ") + recipient + QStringLiteral(" has no identifier"));
    Database& db = unit.Connection();
    // Only this statement runs on the unit's connection; the texts above were read through the
    // languages' own. A failure here is therefore read from db.
    if (!db.Exec(QStringLiteral("INSERT INTO archive.CommandMails (Identifier, RawMessage, AdditionDate) VALUES (?, ?, ?)"),
                 {identifier, QString::fromUtf8(message.ToBytes()), SqlDateTime(moment)}))
        return Fail(QStringLiteral("storing the reply to ") + recipient + QStringLiteral(": ") +
                    EngineErrorText(db.LastFailure()));
    return ActionOutcome::Done;
}

QString DeletionConfirmationParagraph(const QString& recipient, const QString& language) {
    // The token is made for the trimmed address and this one command. With the token "abc" the
    // text becomes "*DeleteProfile*abc**", without one "*DeleteProfile**"; the command patterns
    // accept both forms.
    const QString token = CommandTokens::Make(recipient.trimmed(), QStringLiteral("DeleteProfile"), QString());
    const QString commandText =
        QStringLiteral("*DeleteProfile*") + (token.isEmpty() ? QString() : token + u'*') + u'*';
    const QString mailbox = Settings::Text(SettingKey::SystemMailAccountAddress);
    // Link and subject come from the same command text, so a recipient who types the subject by
    // hand sends the same token as one who follows the link.
    const QString link = CommandMailLink(mailbox, commandText);
    const QString subject = CommandMailSubject(commandText);
    if (IsGermanLabel(language))
        return ValueForms::JoinLines(
            {QStringLiteral("Ihr Profil wurde noch nicht gel\u00F6scht. Um es zu l\u00F6schen, senden Sie bitte die "
                            "Mail dieses Links (nur Sie haben ihn erhalten):"),
             link, QStringLiteral("oder eine Mail an ") + mailbox + QStringLiteral(" mit diesem Betreff:"), subject});
    return ValueForms::JoinLines(
        {QStringLiteral("Your profile has not been deleted yet. To delete it, please send the mail of this link "
                        "(only you have received it):"),
         link, QStringLiteral("or a mail to ") + mailbox + QStringLiteral(" with this subject:"), subject});
}
