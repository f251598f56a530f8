#pragma once
// The record of one mail taken from the system mailbox: what the analysis found in it,
// which the self-service run and the command actions then act on. The run makes a new
// one for every mail, the analysis fills it, and nothing after the analysis changes it.
// The flags are only ever raised.
#include <QString>

// What a mail asks for; the first seven are the commands.
enum class CommandMailKind {
    SubscribeList,
    RemoveFromList,
    ShowProfile,
    EditProfile,
    DeleteProfile,
    ConfirmOptIn,
    ConfirmOptOut,
    ReturnedMail,
    UnknownMail,
};

// The kind with the letters of the command texts and the log ("SubscribeList", ...,
// "UnknownMail").
QString CommandMailKindName(CommandMailKind kind);

struct CommandMailInfo {
    QString Subject;  // the decoded subject
    CommandMailKind CommandMail = CommandMailKind::UnknownMail;
    // The address the request is about: the sender (the stored spelling of the sender's
    // profile), for a returned mail the address it names. The reply goes there.
    QString Recipient;
    QString MailingList;  // the list label of a list command, else empty
    // The profile fields of a subscription or an edit; in an edit a field that holds the
    // unchanged-field marker (NUL) keeps its stored value.
    QString Salutation;
    QString FirstName;
    QString LastName;
    QString CustomField1;
    QString CustomField2;
    QString CustomField3;
    QString CustomField4;
    QString CustomField5;
    QString CustomField6;
    QString Language;  // the label of the language the reply speaks
    // The requested profile state: "1" active, "0" disabled; in an edit also the marker.
    QString Status = QStringLiteral("1");
    QString SubscribeLists;  // an edit's lists to join, labels joined by ","
    QString RemoveLists;     // an edit's lists to leave, labels joined by ","
    QString ErrorMessage;    // the language's text of every problem found, each ending a line
    QString CommandToken;    // the token field of the command text, empty when none
    bool CreateNewUserProfileFlag = false;  // a subscription from an address without a profile
    bool NoProfileFieldsFlag = false;       // a subscription that carries no profile fields
    // A subscription that carries its language or its status field empty (or marked
    // unchanged): an existing profile keeps its own, and the request speaks its language.
    // The language is kept as well when all nine profile fields are empty (the
    // basic-profile link and the invitation carry the assistant's language, not the
    // subscriber's choice); the status then follows the command.
    bool LanguageKeptFlag = false;
    bool StatusKeptFlag = false;
    bool CommandTokenValidFlag = false;     // the token proves that the sender owns the address
    bool ErrorFlag = false;                 // the command cannot be carried out: an error reply instead
    bool UnsafeErrorFlag = false;           // found before a profile was known

    // Custom field n (1 to 6).
    const QString& CustomField(int n) const;
    QString& CustomField(int n);
};
