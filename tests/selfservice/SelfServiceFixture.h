#pragma once
// The self-service tests' world: real encrypted profile, list, language and archive
// files made by the program's own creation code, a few subscribers, lists and
// languages, the security settings, and the secret 00 01 02 … 1f of the command tokens.
#include "mail/CommandTokens.h"
#include "mail/MailDatabases.h"
#include "selfservice/CommandActions.h"
#include "selfservice/CommandMailInfo.h"
#include "selfservice/CommandUnit.h"
#include "support/ProfileRowsByHand.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QThread>
#include <QString>

namespace SelfServiceFixture {
// The unit's commit as the run makes it (begun, then taken in steps until the disk has it):
// true once both files have it, false when it was refused or failed.
inline bool Committed(CommandUnit& unit) {
    if (!unit.BeginCommit()) return false;
    const QDeadlineTimer budget(TestBudget(30000));
    CommandUnit::CommitState state = CommandUnit::CommitState::Working;
    while ((state = unit.CommitStep()) == CommandUnit::CommitState::Working && !budget.hasExpired())
        QThread::yieldCurrentThread();
    return state == CommandUnit::CommitState::Committed;
}
// An action in a unit of its own that is committed as the run commits its unit when the
// action is Done (Failed when that commit fails); any other outcome leaves nothing written.
inline ActionOutcome InOwnUnit(ActionOutcome (*action)(const CommandMailInfo&, CommandUnit&),
                               const CommandMailInfo& info) {
    CommandUnit unit;
    const ActionOutcome outcome = action(info, unit);
    if (outcome != ActionOutcome::Done) return outcome;
    return Committed(unit) ? outcome : ActionOutcome::Failed;
}
inline QString Secret() {
    QByteArray bytes;
    for (int i = 0; i < 32; ++i) bytes += char(i);
    return QString::fromLatin1(bytes.toHex());
}

inline bool AddProfile(const QString& address, const QString& language, const QString& lists,
                       const QString& status = QStringLiteral("OK"), int quality = 50,
                       const QString& updated = QStringLiteral("2024-05-06 07:08:09")) {
    return ProfileRowsByHand::Exec(App().DBUserProfiles, 
        QStringLiteral("INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, SubscribedLists, "
                       "Language, ProfileStatus, ProfileQuality, AdditionDate, UpdateDate) "
                       "VALUES (?, '', '', '', ?, ?, ?, ?, '2024-01-02 03:04:05', ?)"),
        {address, lists, language, status, quality, updated});
}

inline bool AddLanguage(const QString& label, bool isDefault) {
    return App().DBMailingLanguages.Exec(
        QStringLiteral("INSERT INTO Languages (Label, NoProfileFoundMessage, NoMatchingMailingListMessage, "
                       "IllogicalActionMessage, ProfileAccessDisabledMessage, DefaultLanguage) VALUES (?, ?, ?, ?, ?, ?)"),
        {label, label + QStringLiteral(": no profile"), label + QStringLiteral(": no list"),
         label + QStringLiteral(": illogical"), label + QStringLiteral(": access off"),
         isDefault ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
}

// The standard world of the analysis tests.
inline bool Populate() {
    Dictionary& c = App().ConfigDetails;
    c[QStringLiteral("CommandTokenSecret")] = Secret();
    c[QStringLiteral("AdminEMailAddress")] = QStringLiteral("admin@example.org");
    c[QStringLiteral("SystemMailAccountAddress")] = QStringLiteral("system@example.org");
    c[QStringLiteral("CopiesOfCommandMailRepliesRecipient")] = QStringLiteral("copy@example.org");
    c[QStringLiteral("DeclinedMailDomains")] = QStringLiteral("spam.test\tjunk");
    c[QStringLiteral("AllowProfileAccess")] = true;
    return AddLanguage(QStringLiteral("English"), true) && AddLanguage(QStringLiteral("German"), false) &&
           MailDatabases::AddList(QStringLiteral("News"), QStringLiteral("News")) &&
           MailDatabases::AddList(QStringLiteral("NewsLetter"), QStringLiteral("Letter")) &&
           MailDatabases::AddList(QStringLiteral("Sports"), QStringLiteral("Sports")) &&
           MailDatabases::AddList(QStringLiteral("Intern"), QStringLiteral("Internal"), true) &&
           AddProfile(QStringLiteral("anna@example.org"), QStringLiteral("English"),
                      QStringLiteral("News,OK,2024-01-01 00:00:00|Sports,OPTIN,2024-01-01 00:00:00|"
                                     "NewsLetter,OPTOUT,2024-01-01 00:00:00|")) &&
           AddProfile(QStringLiteral("Bert@Example.org"), QStringLiteral("German"),
                      QStringLiteral("News,OK,2024-01-01 00:00:00|")) &&
           AddProfile(QStringLiteral("blocked@example.org"), QStringLiteral("English"),
                      QStringLiteral("News,OK,2024-01-01 00:00:00|"), QStringLiteral("BLOCKED"));
}

// "#!" and the Base64 of a command text.
inline QByteArray CommandSubject(const QString& commandText) { return "#!" + commandText.toUtf8().toBase64(); }

inline QByteArray RawMail(const QByteArray& from, const QByteArray& subject, const QByteArray& body = "Hello.\r\n") {
    return "From: " + from + "\r\nTo: system@example.org\r\nSubject: " + subject +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + body;
}
// A text field of the analysis record by the name the tables of cases use.
inline QString Field(const CommandMailInfo& info, const QString& name) {
    static const struct {
        const char* name;
        QString CommandMailInfo::* field;
    } fields[] = {{"Subject", &CommandMailInfo::Subject},         {"Recipient", &CommandMailInfo::Recipient},
                  {"MailingList", &CommandMailInfo::MailingList}, {"Salutation", &CommandMailInfo::Salutation},
                  {"FirstName", &CommandMailInfo::FirstName},     {"LastName", &CommandMailInfo::LastName},
                  {"CustomField1", &CommandMailInfo::CustomField1}, {"CustomField2", &CommandMailInfo::CustomField2},
                  {"CustomField3", &CommandMailInfo::CustomField3}, {"CustomField4", &CommandMailInfo::CustomField4},
                  {"CustomField5", &CommandMailInfo::CustomField5}, {"CustomField6", &CommandMailInfo::CustomField6},
                  {"Language", &CommandMailInfo::Language},       {"Status", &CommandMailInfo::Status},
                  {"SubscribeLists", &CommandMailInfo::SubscribeLists}, {"RemoveLists", &CommandMailInfo::RemoveLists},
                  {"ErrorMessage", &CommandMailInfo::ErrorMessage}, {"CommandToken", &CommandMailInfo::CommandToken}};
    for (const auto& f : fields)
        if (name == QLatin1String(f.name)) return info.*f.field;
    qFatal("no field %s in the analysis record", qPrintable(name));
}
}  // namespace SelfServiceFixture
