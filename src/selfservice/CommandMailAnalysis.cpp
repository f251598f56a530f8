#include "selfservice/CommandMailAnalysis.h"

#include "settings/Settings.h"

#include "mail/CommandTokens.h"
#include "selfservice/CommandRecognition.h"
#include "selfservice/SenderAddress.h"
#include "selfservice/SubjectDecoding.h"
#include "profilewrites/ProfileAddresses.h"
#include "values/ValueForms.h"

#include <optional>

namespace {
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
    throw Failure{{QString::fromLatin1(step), db.LastFailure()}};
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

// The parameter fields of the two commands that carry them, in their order.
constexpr QString CommandMailInfo::* kSubscribeFields[] = {
    &CommandMailInfo::Salutation,   &CommandMailInfo::FirstName,    &CommandMailInfo::LastName,
    &CommandMailInfo::CustomField1, &CommandMailInfo::CustomField2, &CommandMailInfo::CustomField3,
    &CommandMailInfo::CustomField4, &CommandMailInfo::CustomField5, &CommandMailInfo::CustomField6,
    &CommandMailInfo::Language,     &CommandMailInfo::Status};
// The salutation, the names and the six custom fields come first.
constexpr std::size_t kProfileFieldsOfSubscribe = 9;
constexpr QString CommandMailInfo::* kEditFields[] = {
    &CommandMailInfo::Salutation,   &CommandMailInfo::FirstName,      &CommandMailInfo::LastName,
    &CommandMailInfo::CustomField1, &CommandMailInfo::CustomField2,   &CommandMailInfo::CustomField3,
    &CommandMailInfo::CustomField4, &CommandMailInfo::CustomField5,   &CommandMailInfo::CustomField6,
    &CommandMailInfo::Language,     &CommandMailInfo::SubscribeLists, &CommandMailInfo::RemoveLists,
    &CommandMailInfo::Status};

template <std::size_t N>
bool SetFields(CommandMailInfo& info, const QString& parameters, QString CommandMailInfo::* const (&fields)[N]) {
    const auto values = CommandRecognition::SplitFields(parameters, int(N));
    if (!values) return false;
    for (std::size_t i = 0; i < N; ++i) info.*fields[i] = values->at(qsizetype(i));
    return true;
}

class Analysis {
public:
    Analysis(const ReceivedMail& mail, CommandMailInfo& info, CommandMailCounts& counts)
        : m_mail(mail), m_info(info), m_counts(counts) {}

    AnalysisResult Run() {
        DecodeMailSubject(m_mail.Subject, m_info);
        const CommandRecognition::Recognized command = CommandRecognition::Recognize(m_info.Subject);
        m_info.CommandMail = command.kind;
        m_info.CommandToken = command.token;
        m_sender = SenderAddress(m_mail.FromAddress);

        switch (command.kind) {
        case CommandMailKind::SubscribeList: return SubscribeList(command);
        case CommandMailKind::RemoveFromList: return ListCommand(command, {}, CommandCount::CancelList);
        case CommandMailKind::ConfirmOptIn:
            return ListCommand(command, {QString::fromLatin1(ValueForms::kStateOptIn)}, CommandCount::ConfirmOptIn);
        case CommandMailKind::ConfirmOptOut:
            return ListCommand(command, {QString::fromLatin1(ValueForms::kStateOptOut)}, CommandCount::ConfirmOptOut);
        case CommandMailKind::ShowProfile: return ProfileCommand(command, CommandCount::ShowProfile);
        case CommandMailKind::DeleteProfile: return ProfileCommand(command, CommandCount::DeleteProfile);
        case CommandMailKind::EditProfile: return EditProfile(command);
        case CommandMailKind::ReturnedMail: return ReturnedMail();
        case CommandMailKind::UnknownMail: break;
        }
        return UnknownMail();
    }

private:
    void Problem(const char* column) {
        if (!m_problems.contains(column)) m_problems << column;
    }

    // "Recipient" is the sender, or the stored address of the sender's profile; without
    // a profile both error flags are set and the default language answers.
    std::optional<Profile> ResolveSenderProfile(bool withoutBlocked) {
        m_info.Recipient = m_sender;
        std::optional<Profile> profile = FindProfile(m_sender, withoutBlocked);
        if (profile) {
            m_info.Recipient = profile->address;
            m_info.Language = profile->language;
        } else {
            m_info.ErrorFlag = true;
            m_info.UnsafeErrorFlag = true;
            m_info.Language = DefaultLanguage();
            Problem(kNoProfile);
        }
        return profile;
    }

    void CheckToken(const QString& label) {
        const QString& token = m_info.CommandToken;
        if (!token.isEmpty() && CommandTokens::IsValid(token, m_sender, CommandMailKindName(m_info.CommandMail), label))
            m_info.CommandTokenValidFlag = true;
    }

    // RemoveFromList (any state) and the two confirmations (their pending state).
    AnalysisResult ListCommand(const CommandRecognition::Recognized& command, const QStringList& states,
                               CommandCount counter) {
        m_info.MailingList = command.label;
        const std::optional<Profile> profile = ResolveSenderProfile(false);
        if (!IsOpenList(command.label)) {
            m_info.ErrorFlag = true;
            Problem(kNoList);
        }
        if (!profile || !ValueForms::HasSubscription(profile->subscriptions, command.label, states)) {
            m_info.ErrorFlag = true;
            if (profile) Problem(kIllogical);
        }
        CheckToken(command.label);
        return Finish(counter);
    }

    AnalysisResult SubscribeList(const CommandRecognition::Recognized& command) {
        m_info.Recipient = m_sender;
        m_info.MailingList = command.label;
        const bool fields = SetFields(m_info, command.parameters, kSubscribeFields);
        // A link or snippet subscribes without profile data: there is nothing to write.
        if (!fields) m_info.NoProfileFieldsFlag = true;
        // A field carried empty gives no value (the source-code assistant's links carry
        // the names empty); the marker says the same.
        const auto kept = [](const QString& value) { return value.isEmpty() || value == QString(kUnchangedFieldMarker); };
        // The nine profile fields all empty: the basic-profile link or the invitation, whose
        // language is the one chosen in the source-code assistant, not the subscriber's:
        // a profile keeps its own (a new one takes it).
        bool noProfileValues = true;
        for (std::size_t i = 0; i < kProfileFieldsOfSubscribe; ++i)
            noProfileValues = noProfileValues && kept(m_info.*kSubscribeFields[i]);
        m_info.LanguageKeptFlag = fields && (kept(m_info.Language) || noProfileValues);
        m_info.StatusKeptFlag = fields && kept(m_info.Status);
        if (const std::optional<Profile> profile = FindProfile(m_sender, false)) {
            m_info.Recipient = profile->address;
            // The profile keeps its language, so the opt-in request speaks it too.
            if (!fields || m_info.LanguageKeptFlag) m_info.Language = profile->language;
        } else {
            m_info.CreateNewUserProfileFlag = true;
        }
        if (!LanguageExists(m_info.Language)) m_info.Language = DefaultLanguage();
        if (!IsOpenList(command.label)) {
            m_info.ErrorFlag = true;
            if (m_info.CreateNewUserProfileFlag) m_info.UnsafeErrorFlag = true;
            Problem(kNoList);
        }
        if (m_info.Status != u"0" && m_info.Status != u"1") m_info.Status = QStringLiteral("1");
        return Finish(CommandCount::SubscribeList);
    }

    AnalysisResult ProfileCommand(const CommandRecognition::Recognized&, CommandCount counter) {
        ResolveSenderProfile(true);
        ProfileAccess();
        CheckToken(QString());
        return Finish(counter);
    }

    void ProfileAccess() {
        if (!Settings::Flag(SettingKey::AllowProfileAccess, true)) {
            m_info.ErrorFlag = true;
            Problem(kAccessDisabled);
        }
    }

    AnalysisResult EditProfile(const CommandRecognition::Recognized& command) {
        SetFields(m_info, command.parameters, kEditFields);
        const QString requestedLanguage = m_info.Language;
        const std::optional<Profile> profile = ResolveSenderProfile(true);
        const QString profileLanguage = m_info.Language;
        if (requestedLanguage == QString(kUnchangedFieldMarker))
            m_info.Language = profileLanguage;
        else
            m_info.Language = LanguageExists(requestedLanguage) ? requestedLanguage : DefaultLanguage();

        QStringList subscribe = m_info.SubscribeLists.split(u',');
        QStringList remove = m_info.RemoveLists.split(u',');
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
        m_info.SubscribeLists = kept.join(u',');
        kept.clear();
        const std::optional<Profile> anyProfile = FindProfile(m_sender, false);
        for (const QString& label : std::as_const(remove))
            if (IsOpenList(label) && anyProfile && ValueForms::HasSubscription(anyProfile->subscriptions, label))
                kept << label;
        m_info.RemoveLists = kept.join(u',');
        const QString& status = m_info.Status;
        if (status != QString(kUnchangedFieldMarker) && status != u"0" && status != u"1")
            m_info.Status = QStringLiteral("1");
        ProfileAccess();
        Q_UNUSED(profile);
        return Finish(CommandCount::EditProfile);
    }

    AnalysisResult UnknownMail() {
        m_info.CommandMail = CommandMailKind::UnknownMail;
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
        m_info.Recipient = address;
        if (const std::optional<Profile> profile = FindProfile(address, false)) {
            m_info.Recipient = profile->address;
            m_info.Language = profile->language;
        } else {
            m_info.ErrorFlag = true;
            m_info.UnsafeErrorFlag = true;
            m_info.Language = DefaultLanguage();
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
            {m_info.Language}, &ok);
        if (!ok) Fail("reading the error texts", App().DBMailingLanguages);
        QString text;
        for (const char* column : std::as_const(m_problems))
            text += (rows.isEmpty() ? QString() : rows.first().Text(QString::fromLatin1(column))) +
                    ValueForms::LineEnd();
        m_info.ErrorMessage = text;
    }

    AnalysisResult Finish(CommandCount counter) {
        WriteErrorMessage();
        switch (CheckSecurityRules(m_info, m_counts)) {
        case SecurityVerdict::Passed: break;
        case SecurityVerdict::Refused: return AnalysisResult::Refused;
        case SecurityVerdict::Failed: Fail("checking for a blocked profile", App().DBUserProfiles);
        }
        ++m_counts[m_info.ErrorFlag ? CommandCount::UnknownMail : counter];
        return AnalysisResult::Accepted;
    }

    const ReceivedMail& m_mail;
    CommandMailInfo& m_info;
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

SecurityVerdict CheckSecurityRules(const CommandMailInfo& info, CommandMailCounts& counts) {
    const auto refuse = [&counts] {
        ++counts[CommandCount::SecurityAlerts];
        return SecurityVerdict::Refused;
    };
    const QString& recipient = info.Recipient;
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
    const bool confirmation =
        info.CommandMail == CommandMailKind::ConfirmOptIn || info.CommandMail == CommandMailKind::ConfirmOptOut;
    if (confirmation && !info.CommandTokenValidFlag) return refuse();
    return SecurityVerdict::Passed;
}

AnalysisResult AnalyzeCommandMail(const ReceivedMail& mail, CommandMailInfo& info, CommandMailCounts& counts,
                                  AnalysisFailure* failure) {
    try {
        return Analysis(mail, info, counts).Run();
    } catch (const Failure& f) {
        if (failure) *failure = f.what;
        return AnalysisResult::Failed;
    }
}
