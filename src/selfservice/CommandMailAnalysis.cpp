#include "selfservice/CommandMailAnalysis.h"

#include "settings/Settings.h"

#include "mail/CommandTokens.h"
#include "selfservice/CommandRecognition.h"
#include "selfservice/SenderAddress.h"
#include "selfservice/SubjectDecoding.h"
#include "storage/ProfileAddresses.h"
#include "values/ValueForms.h"

#include <optional>

namespace {
const QString kErrorFlag = QStringLiteral("ErrorFlag");
const QString kUnsafeErrorFlag = QStringLiteral("UnsafeErrorFlag");
const QChar kUnchangedFieldMarker(u'\0');

// The error texts of a language, by the column that holds them.
const char* const kNoProfile = "NoProfileFoundMessage";
const char* const kNoList = "NoMatchingMailingListMessage";
const char* const kIllogical = "IllogicalActionMessage";
const char* const kAccessDisabled = "ProfileAccessDisabledMessage";

// A query that could not be run ends the analysis: what was being read, and the
// engine's error.
struct Failure {
    AnalysisFailure what;
};

[[noreturn]] void Fail(const char* step, const Database& db) {
    throw Failure{{QString::fromLatin1(step),
                   QString::number(db.ErrorCode()) + QStringLiteral(": ") + db.ErrorMessage()}};
}

struct Profile {
    QString address;  // as stored
    QString language;
    QString status;
    QString subscriptions;
};


// The sender's profile: the exact address first, then ignoring letter case.
// withoutBlocked leaves out profiles whose status is "BLOCKED" (or NULL).
std::optional<Profile> FindProfile(const QString& address, bool withoutBlocked) {
    if (address.isEmpty()) return std::nullopt;
    bool ok = false;
    const auto row = ProfileAddresses::Find(
        App().DBUserProfiles, QStringLiteral("EMailAddress, Language, ProfileStatus, SubscribedLists"), address, &ok,
        withoutBlocked ? QStringLiteral(" AND ProfileStatus <> 'BLOCKED'") : QString());
    if (!ok) Fail("reading the sender's profile", App().DBUserProfiles);
    if (!row) return std::nullopt;
    return Profile{row->Text(QStringLiteral("EMailAddress")), row->Text(QStringLiteral("Language")),
                   row->Text(QStringLiteral("ProfileStatus")), row->Text(QStringLiteral("SubscribedLists"))};
}

QString DefaultLanguage() {
    bool ok = true;
    const QString label = GetDefaultLanguage(&ok);
    if (!ok) Fail("reading the default language", App().DBMailingLanguages);
    return label;
}

bool LanguageExists(const QString& label) {
    bool ok = false;
    const auto rows = App().DBMailingLanguages.Select(QStringLiteral("SELECT Label FROM Languages WHERE Label = ?"),
                                                      {label}, &ok);
    if (!ok) Fail("reading the language", App().DBMailingLanguages);
    return !rows.isEmpty();
}

// A list that requests by mail may change: it exists (exact label) and is not internal.
bool IsOpenList(const QString& label) {
    bool ok = false;
    const auto rows = App().DBMailingLists.Select(
        QStringLiteral("SELECT Label, InternalList FROM Lists WHERE Label = ?"), {label}, &ok);
    if (!ok) Fail("reading the mailing list", App().DBMailingLists);
    if (rows.isEmpty()) return false;
    return rows.first().Text(QStringLiteral("InternalList")).compare(u"TRUE", Qt::CaseInsensitive) != 0;
}

class Analysis {
public:
    Analysis(const ReceivedMail& mail, Dictionary& info, CommandMailCounts& counts)
        : m_mail(mail), m_info(info), m_counts(counts) {}

    AnalysisResult Run() {
        DecodeMailSubject(m_mail.Subject, m_info);
        const CommandRecognition::Recognized command =
            CommandRecognition::Recognize(m_info.value(QStringLiteral("Subject")).toString());
        Set("CommandMail", command.kind);
        for (const char* key : {"Recipient", "MailingList", "Salutation", "FirstName", "LastName", "CustomField1",
                                "CustomField2", "CustomField3", "CustomField4", "CustomField5", "CustomField6",
                                "Language"})
            Set(key, QString());
        Set("Status", QStringLiteral("1"));
        Set("CommandToken", command.token);
        m_sender = SenderAddress(m_mail.FromAddress);

        const QString& kind = command.kind;
        if (kind == u"SubscribeList") return SubscribeList(command);
        if (kind == u"RemoveFromList") return ListCommand(command, {}, CommandCount::CancelList);
        if (kind == u"ConfirmOptIn")
            return ListCommand(command, {QString::fromLatin1(ValueForms::kStateOptIn)}, CommandCount::ConfirmOptIn);
        if (kind == u"ConfirmOptOut")
            return ListCommand(command, {QString::fromLatin1(ValueForms::kStateOptOut)}, CommandCount::ConfirmOptOut);
        if (kind == u"ShowProfile") return ProfileCommand(command, CommandCount::ShowProfile);
        if (kind == u"DeleteProfile") return ProfileCommand(command, CommandCount::DeleteProfile);
        if (kind == u"EditProfile") return EditProfile(command);
        if (kind == u"ReturnedMail") return ReturnedMail();
        return UnknownMail();
    }

private:
    void Set(const char* key, const QVariant& value) { m_info.insert(QString::fromLatin1(key), value); }
    void Flag(const QString& key) { m_info.insert(key, true); }
    QString Get(const char* key) const { return m_info.value(QString::fromLatin1(key)).toString(); }
    void Problem(const char* column) {
        if (!m_problems.contains(column)) m_problems << column;
    }

    // "Recipient" is the sender, or the stored address of the sender's profile; without
    // a profile both error flags are set and the default language answers.
    std::optional<Profile> ResolveSenderProfile(bool withoutBlocked) {
        Set("Recipient", m_sender);
        std::optional<Profile> profile = FindProfile(m_sender, withoutBlocked);
        if (profile) {
            Set("Recipient", profile->address);
            Set("Language", profile->language);
        } else {
            Flag(kErrorFlag);
            Flag(kUnsafeErrorFlag);
            Set("Language", DefaultLanguage());
            Problem(kNoProfile);
        }
        return profile;
    }

    void CheckToken(const QString& command, const QString& label) {
        const QString token = Get("CommandToken");
        if (!token.isEmpty() && CommandTokens::IsValid(token, m_sender, command, label))
            Flag(QStringLiteral("CommandTokenValidFlag"));
    }

    // RemoveFromList (any state) and the two confirmations (their pending state).
    AnalysisResult ListCommand(const CommandRecognition::Recognized& command, const QStringList& states,
                               CommandCount counter) {
        Set("MailingList", command.label);
        const std::optional<Profile> profile = ResolveSenderProfile(false);
        if (!IsOpenList(command.label)) {
            Flag(kErrorFlag);
            Problem(kNoList);
        }
        if (!profile || !ValueForms::HasSubscription(profile->subscriptions, command.label, states)) {
            Flag(kErrorFlag);
            if (profile) Problem(kIllogical);
        }
        CheckToken(command.kind, command.label);
        return Finish(counter);
    }

    AnalysisResult SubscribeList(const CommandRecognition::Recognized& command) {
        Set("Recipient", m_sender);
        Set("MailingList", command.label);
        const auto fields = CommandRecognition::SplitFields(command.parameters, 11);
        if (fields) {
            static const char* const keys[] = {"Salutation",   "FirstName",    "LastName",     "CustomField1",
                                               "CustomField2", "CustomField3", "CustomField4", "CustomField5",
                                               "CustomField6", "Language",     "Status"};
            for (int i = 0; i < 11; ++i) Set(keys[i], fields->at(i));
        } else {
            // A link or snippet subscribes without profile data: there is nothing to write.
            Flag(QStringLiteral("NoProfileFieldsFlag"));
        }
        if (const std::optional<Profile> profile = FindProfile(m_sender, false)) {
            Set("Recipient", profile->address);
            // The profile keeps its language, so the opt-in request speaks it too.
            if (!fields) Set("Language", profile->language);
        } else {
            Flag(QStringLiteral("CreateNewUserProfileFlag"));
        }
        if (!LanguageExists(Get("Language"))) Set("Language", DefaultLanguage());
        if (!IsOpenList(command.label)) {
            Flag(kErrorFlag);
            if (m_info.contains(QStringLiteral("CreateNewUserProfileFlag"))) Flag(kUnsafeErrorFlag);
            Problem(kNoList);
        }
        if (Get("Status") != u"0" && Get("Status") != u"1") Set("Status", QStringLiteral("1"));
        return Finish(CommandCount::SubscribeList);
    }

    AnalysisResult ProfileCommand(const CommandRecognition::Recognized& command, CommandCount counter) {
        ResolveSenderProfile(true);
        ProfileAccess();
        CheckToken(command.kind, QString());
        return Finish(counter);
    }

    void ProfileAccess() {
        if (!Settings::Flag(SettingKey::AllowProfileAccess, true)) {
            Flag(kErrorFlag);
            Problem(kAccessDisabled);
        }
    }

    AnalysisResult EditProfile(const CommandRecognition::Recognized& command) {
        Set("SubscribeLists", QString());
        Set("RemoveLists", QString());
        if (const auto fields = CommandRecognition::SplitFields(command.parameters, 13)) {
            static const char* const keys[] = {"Salutation",   "FirstName",    "LastName",     "CustomField1",
                                               "CustomField2", "CustomField3", "CustomField4", "CustomField5",
                                               "CustomField6", "Language",     "SubscribeLists", "RemoveLists",
                                               "Status"};
            for (int i = 0; i < 13; ++i) Set(keys[i], fields->at(i));
        }
        const QString requestedLanguage = Get("Language");
        const std::optional<Profile> profile = ResolveSenderProfile(true);
        const QString profileLanguage = Get("Language");
        if (requestedLanguage == QString(kUnchangedFieldMarker))
            Set("Language", profileLanguage);
        else
            Set("Language", LanguageExists(requestedLanguage) ? requestedLanguage : DefaultLanguage());

        QStringList subscribe = Get("SubscribeLists").split(u',');
        QStringList remove = Get("RemoveLists").split(u',');
        // A label named in both lists leaves both.
        for (qsizetype i = 0; i < subscribe.size();) {
            qsizetype match = -1;
            for (qsizetype j = 0; j < remove.size() && match < 0; ++j)
                if (subscribe.at(i).compare(remove.at(j), Qt::CaseInsensitive) == 0) match = j;
            if (match >= 0) {
                subscribe.removeAt(i);
                remove.removeAt(match);
            } else {
                ++i;
            }
        }
        subscribe.removeAll(QString());
        remove.removeAll(QString());
        QStringList kept;
        for (const QString& label : std::as_const(subscribe))
            if (IsOpenList(label)) kept << label;
        Set("SubscribeLists", kept.join(u','));
        kept.clear();
        const std::optional<Profile> anyProfile = FindProfile(m_sender, false);
        for (const QString& label : std::as_const(remove))
            if (IsOpenList(label) && anyProfile && ValueForms::HasSubscription(anyProfile->subscriptions, label))
                kept << label;
        Set("RemoveLists", kept.join(u','));
        const QString status = Get("Status");
        if (status != QString(kUnchangedFieldMarker) && status != u"0" && status != u"1")
            Set("Status", QStringLiteral("1"));
        ProfileAccess();
        Q_UNUSED(profile);
        return Finish(CommandCount::EditProfile);
    }

    AnalysisResult UnknownMail() {
        Set("CommandMail", QStringLiteral("UnknownMail"));
        ResolveSenderProfile(false);
        return Finish(CommandCount::UnknownMail);
    }

    // A bounce counts as returned only when it quotes an "X-MailerIDTag" whose token is
    // valid for an address it names: no forged bounce lowers a profile's quality.
    AnalysisResult ReturnedMail() {
        // The decoded parts first (an address of the report wins), then the raw text,
        // which holds the returned message's headers wherever the report put them.
        QString address = CommandRecognition::ReturnedMailRecipient(m_mail.BodyPlainText + m_mail.BodyHTML);
        if (address.isEmpty() && CommandRecognition::MayQuoteMailerTag(QByteArrayView(m_mail.RawText)))
            address = CommandRecognition::ReturnedMailRecipient(QString::fromUtf8(m_mail.RawText));
        if (address.isEmpty()) return UnknownMail();
        Set("Recipient", address);
        if (const std::optional<Profile> profile = FindProfile(address, false)) {
            Set("Recipient", profile->address);
            Set("Language", profile->language);
        } else {
            Flag(kErrorFlag);
            Flag(kUnsafeErrorFlag);
            Set("Language", DefaultLanguage());
            Problem(kNoProfile);
        }
        return Finish(CommandCount::ReturnedMail);
    }

    void WriteErrorMessage() {
        if (m_problems.isEmpty()) return;
        bool ok = false;
        const auto rows = App().DBMailingLanguages.Select(
            QStringLiteral("SELECT NoProfileFoundMessage, NoMatchingMailingListMessage, IllogicalActionMessage, "
                           "ProfileAccessDisabledMessage FROM Languages WHERE Label = ?"),
            {Get("Language")}, &ok);
        if (!ok) Fail("reading the error texts", App().DBMailingLanguages);
        QString text;
        for (const char* column : std::as_const(m_problems))
            text += (rows.isEmpty() ? QString() : rows.first().Text(QString::fromLatin1(column))) +
                    ValueForms::LineEnd();
        Set("ErrorMessage", text);
    }

    AnalysisResult Finish(CommandCount counter) {
        WriteErrorMessage();
        switch (CheckSecurityRules(m_info, m_counts)) {
        case SecurityVerdict::Passed: break;
        case SecurityVerdict::Refused: return AnalysisResult::Refused;
        case SecurityVerdict::Failed: Fail("checking for a blocked profile", App().DBUserProfiles);
        }
        ++m_counts[m_info.contains(kErrorFlag) ? CommandCount::UnknownMail : counter];
        return AnalysisResult::Accepted;
    }

    const ReceivedMail& m_mail;
    Dictionary& m_info;
    CommandMailCounts& m_counts;
    QString m_sender;
    QList<const char*> m_problems;
};
}  // namespace

QString GetDefaultLanguage(bool* ok) {
    bool fine = false;
    auto rows = App().DBMailingLanguages.Select(
        QStringLiteral("SELECT Label FROM Languages WHERE DefaultLanguage = 'TRUE' LIMIT 1"), {}, &fine);
    if (fine && rows.isEmpty())
        rows = App().DBMailingLanguages.Select(QStringLiteral("SELECT Label FROM Languages ORDER BY Label LIMIT 1"),
                                               {}, &fine);
    if (ok) *ok = fine;
    return fine && !rows.isEmpty() ? rows.first().Text(QStringLiteral("Label")) : QString();
}

SecurityVerdict CheckSecurityRules(const Dictionary& info, CommandMailCounts& counts) {
    const auto refuse = [&counts] {
        ++counts[CommandCount::SecurityAlerts];
        return SecurityVerdict::Refused;
    };
    const QString recipient = info.value(QStringLiteral("Recipient")).toString();
    // 1. Declined domains: an entry anywhere in the domain part.
    const QString domain = recipient.contains(u'@') ? recipient.mid(recipient.indexOf(u'@') + 1) : recipient;
    for (const QString& entry : Settings::Text(SettingKey::DeclinedMailDomains).split(u'\t'))
        if (!entry.isEmpty() && domain.contains(entry, Qt::CaseInsensitive)) return refuse();
    // 2. Blocked profiles, ignoring letter case. A query that fails decides nothing.
    bool ok = false;
    const bool blocked = ProfileAddresses::Find(App().DBUserProfiles, QStringLiteral("EMailAddress"), recipient, &ok,
                                                QStringLiteral(" AND ProfileStatus = 'BLOCKED'"))
                             .has_value();
    if (!ok) return SecurityVerdict::Failed;
    if (blocked) return refuse();
    // 3. The system's own addresses, and no address at all.
    if (!ValueForms::IsValidEMailAddress(recipient)) return refuse();
    for (const QString& key : {SettingKey::SystemMailAccountAddress, SettingKey::AdminEMailAddress,
                               SettingKey::CopiesOfCommandMailRepliesRecipient})
        if (recipient.compare(Settings::Text(key), Qt::CaseInsensitive) == 0) return refuse();
    // 4. A confirmation is a consent: only the owner of the address, who holds its token, gives it.
    const QString kind = info.value(QStringLiteral("CommandMail")).toString();
    if ((kind == u"ConfirmOptIn" || kind == u"ConfirmOptOut") &&
        !info.contains(QStringLiteral("CommandTokenValidFlag")))
        return refuse();
    return SecurityVerdict::Passed;
}

AnalysisResult AnalyzeCommandMail(const ReceivedMail& mail, Dictionary& info, CommandMailCounts& counts,
                                  AnalysisFailure* failure) {
    try {
        return Analysis(mail, info, counts).Run();
    } catch (const Failure& f) {
        if (failure) *failure = f.what;
        return AnalysisResult::Failed;
    }
}
