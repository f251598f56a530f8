#include "selfservice/CommandActions.h"

#include "settings/Settings.h"

#include "platform/DateTimes.h"
#include "profilewrites/ProfileWrites.h"
#include "selfservice/CommandReplies.h"
#include "selfservice/SelfServiceClock.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "profilewrites/ProfileAddresses.h"
#include "values/ValueForms.h"

#include <functional>
#include <optional>

namespace {
const QString kOk = QString::fromLatin1(ValueForms::kStateOk);
const QString kOptIn = QString::fromLatin1(ValueForms::kStateOptIn);
const QString kOptOut = QString::fromLatin1(ValueForms::kStateOptOut);
const QString kUnchangedFieldMarker = QString(QChar(u'\0'));
// The name columns of a profile and the record's fields that fill them.
using ProfileWrites::Field;
const struct {
    Field column;
    QString CommandMailInfo::* field;
} kNameColumns[] = {{Field::Salutation, &CommandMailInfo::Salutation},
                    {Field::FirstName, &CommandMailInfo::FirstName},
                    {Field::LastName, &CommandMailInfo::LastName}};

bool CustomFieldInternal(int n) { return Settings::Flag(SettingKey::CustomFieldInternalUseFlag(n), true); }

struct ListFlags {
    bool welcome = false;
    bool goodbye = false;
    bool requireOptOut = false;
};

// One run of an action inside the unit: its name for the log, its moment, its queries.
class Action {
public:
    Action(const char* name, const CommandMailInfo& info, CommandUnit& unit)
        : m_name(QString::fromLatin1(name)), m_info(info), m_unit(unit), m_moment(SelfServiceClock::Now()),
          m_stamp(SqlDateTime(m_moment)) {}

    const QDateTime& Moment() const { return m_moment; }
    const QString& Stamp() const { return m_stamp; }
    const CommandMailInfo& Info() const { return m_info; }
    CommandUnit& Unit() { return m_unit; }
    Database& Db() { return m_unit.Connection(); }

    ActionOutcome Fail(const QString& step, const Database& db) const {
        MyLog::Write(QStringLiteral("Error"),
                     m_name + QStringLiteral(": ") + step + QStringLiteral(": ") + EngineErrorText(db.LastFailure()));
        return ActionOutcome::Failed;
    }
    ActionOutcome NotCarriedOut(const QString& why) const {
        MyLog::Write(QStringLiteral("Warning"), m_name + QStringLiteral(": the command mail of ") +
                                                    m_info.Recipient +
                                                    QStringLiteral(" was not carried out: ") + why);
        return ActionOutcome::NotCarriedOut;
    }

    // The profile of "Recipient" as the unit sees it: the exact address first, then
    // ignoring letter case. Empty optional with failed set when the query failed.
    std::optional<DatabaseRow> Profile(bool* failed) {
        bool ok = false;
        auto profile = ProfileAddresses::Find(Db(), QStringLiteral("*"), m_info.Recipient, &ok);
        *failed = !ok;
        return profile;
    }

    // The flags of the list; empty optional when it has no row (failed tells a failed query).
    std::optional<ListFlags> List(const QString& label, bool* failed) {
        bool ok = false;
        const auto rows = App().DBMailingLists.Select(
            QStringLiteral("SELECT SendWelcomeMail, SendGoodbyeMail, RequireOptOut FROM Lists WHERE Label = ?"), {label},
            &ok);
        *failed = !ok;
        if (!ok || rows.isEmpty()) return std::nullopt;
        const DatabaseRow& row = rows.first();
        return ListFlags{ValueForms::IsTrueFlag(row.Text(QStringLiteral("SendWelcomeMail"))),
                         ValueForms::IsTrueFlag(row.Text(QStringLiteral("SendGoodbyeMail"))),
                         ValueForms::IsTrueFlag(row.Text(QStringLiteral("RequireOptOut")))};
    }

    // Writes the given columns of the profile stored under address.
    bool Update(const QString& address, const ProfileWrites::FieldValues& values) {
        return ProfileWrites::UpdateFields(Db(), address, values);
    }

    ActionOutcome Reply(const QString& recipient, ReplyKind kind, const QString& list, const QDateTime& moment,
                        const QString& appendix = QString()) {
        return QueueCommandReply(m_unit, recipient, m_info.Language, kind, list, moment, appendix);
    }

private:
    QString m_name;
    const CommandMailInfo& m_info;
    CommandUnit& m_unit;
    QDateTime m_moment;
    QString m_stamp;
};

// Runs an action in its own savepoint of the given unit, which its owner commits. Only
// Done keeps the action's writes; a failure rolls the whole unit back.
ActionOutcome Run(const char* name, CommandUnit& unit, const std::function<ActionOutcome(CommandUnit&)>& body) {
    if (!unit.Enter(QString::fromLatin1(name))) return ActionOutcome::Failed;
    ActionOutcome outcome = body(unit);
    if (!unit.Leave(outcome == ActionOutcome::Done)) outcome = ActionOutcome::Failed;
    if (outcome == ActionOutcome::Failed && unit.IsOpen()) unit.Rollback();
    return outcome;
}

ActionOutcome SubscribeList(Action& a) {
    const CommandMailInfo& info = a.Info();
    const QString& label = info.MailingList;
    const QString stamp = a.Stamp();
    bool failed = false;
    const std::optional<DatabaseRow> profile = a.Profile(&failed);
    if (failed) return a.Fail(QStringLiteral("reading the profile"), a.Db());

    if (!profile) {
        if (!info.CreateNewUserProfileFlag)
            return a.NotCarriedOut(QStringLiteral("the profile no longer exists."));
        // The unchanged-field marker has nothing to keep in a new profile: the field is empty.
        const auto field = [](const QString& value) { return value == kUnchangedFieldMarker ? QString() : value; };
        ProfileWrites::NewProfile created;
        created.address = info.Recipient;
        created.salutation = field(info.Salutation);
        created.firstName = field(info.FirstName);
        created.lastName = field(info.LastName);
        for (int n = 1; n <= 6; ++n) created.customFields << field(info.CustomField(n));
        created.subscribedLists = ValueForms::WriteSubscriptions({{label, kOptIn, stamp}});
        created.language = info.Language;
        created.status = kOk;
        created.additionDate = stamp;
        created.updateDate = stamp;
        if (!ProfileWrites::Insert(a.Db(), created))
            return a.Fail(QStringLiteral("creating the profile"), a.Db());
        return a.Reply(info.Recipient, ReplyKind::OptIn, label, a.Moment());
    }

    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    const QString stored = profile->Text(QStringLiteral("SubscribedLists"));
    ProfileWrites::FieldValues values;
    // A field that the command carries empty, or that holds the unchanged-field marker,
    // keeps what is stored: anyone may send this command for any address, and the
    // source-code assistant's links carry the names empty. Written, the marker would
    // stand in the profile as a NUL character.
    const auto change = [&](Field column, const QString& value) {
        if (!value.isEmpty() && value != kUnchangedFieldMarker && profile->Text(ProfileWrites::ColumnName(column)) != value)
            values.append({column, value});
    };
    // A profile that receives the list (OK, or OPTOUT, which still receives it) keeps its
    // entry: there is nothing to confirm.
    const bool request = !ValueForms::ReceivesList(stored, label);
    if (request) values.append({Field::SubscribedLists, ValueForms::SetSubscription(stored, label, kOptIn, stamp)});
    // A command without profile fields has no values to write: only its entry changes.
    if (!info.NoProfileFieldsFlag && Settings::Flag(SettingKey::AllowProfileAccess, true)) {
        for (const auto& name : kNameColumns) change(name.column, info.*name.field);
        for (int n = 1; n <= 6; ++n)
            if (!CustomFieldInternal(n)) change(ProfileWrites::CustomField(n), info.CustomField(n));
        if (!info.StatusKeptFlag)
            change(Field::ProfileStatus, info.Status == u"0" ? QStringLiteral("DISABLED") : kOk);
        if (!info.LanguageKeptFlag) change(Field::Language, info.Language);
    }
    if (values.isEmpty()) return ActionOutcome::Done;
    values.append({Field::UpdateDate, stamp});
    if (!a.Update(address, values)) return a.Fail(QStringLiteral("updating the profile"), a.Db());
    return request ? a.Reply(address, ReplyKind::OptIn, label, a.Moment()) : ActionOutcome::Done;
}

// The profile and the list an action works on, or the outcome when either cannot be had.
struct Target {
    std::optional<DatabaseRow> profile;
    std::optional<ListFlags> list;
    std::optional<ActionOutcome> outcome;
};

Target ProfileAndList(Action& a, const QString& label) {
    Target t;
    bool failed = false;
    t.profile = a.Profile(&failed);
    if (failed) t.outcome = a.Fail(QStringLiteral("reading the profile"), a.Db());
    else if (!t.profile) t.outcome = a.NotCarriedOut(QStringLiteral("the profile no longer exists."));
    if (t.outcome) return t;
    t.list = a.List(label, &failed);
    if (failed) t.outcome = a.Fail(QStringLiteral("reading the list"), App().DBMailingLists);
    else if (!t.list) t.outcome = a.NotCarriedOut(QStringLiteral("the list ") + label + QStringLiteral(" no longer exists."));
    return t;
}

enum class Confirmation { Joining, Leaving };

// Carries out the owner's confirmation of a pending subscription entry: joining moves an
// OPTIN entry to OK and welcomes, leaving removes an OPTOUT entry and says goodbye, each
// only when the list sends that mail. Without a valid token nothing happens; an entry
// that is no longer pending is left as it is.
ActionOutcome Confirm(Action& a, Confirmation confirmation) {
    const bool joining = confirmation == Confirmation::Joining;
    if (!a.Info().CommandTokenValidFlag)
        return a.NotCarriedOut(QStringLiteral("the confirmation carries no valid token."));
    const QString& label = a.Info().MailingList;
    const Target target = ProfileAndList(a, label);
    if (target.outcome) return *target.outcome;
    const std::optional<DatabaseRow>& profile = target.profile;
    const std::optional<ListFlags>& list = target.list;
    const QString stored = profile->Text(QStringLiteral("SubscribedLists"));
    if (!ValueForms::HasSubscription(stored, label, {joining ? kOptIn : kOptOut})) return ActionOutcome::Done;
    const QString updated = joining ? ValueForms::SetSubscription(stored, label, kOk, a.Stamp())
                                    : ValueForms::RemoveSubscription(stored, label);
    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    if (!a.Update(address, {{Field::SubscribedLists, updated}, {Field::UpdateDate, a.Stamp()}}))
        return a.Fail(QStringLiteral("updating the profile"), a.Db());
    if (!(joining ? list->welcome : list->goodbye)) return ActionOutcome::Done;
    return a.Reply(address, joining ? ReplyKind::Welcome : ReplyKind::Goodbye, label, a.Moment());
}

ActionOutcome ConfirmOptIn(Action& a) { return Confirm(a, Confirmation::Joining); }

// Leaves the list. followListRule: the list's own rule decides between OPTOUT and
// removal; otherwise leaving always waits for the owner's confirmation.
ActionOutcome RemoveList(Action& a, const QString& label, bool followListRule) {
    const Target target = ProfileAndList(a, label);
    if (target.outcome) return *target.outcome;
    const std::optional<DatabaseRow>& profile = target.profile;
    const std::optional<ListFlags>& list = target.list;
    const QString stored = profile->Text(QStringLiteral("SubscribedLists"));
    const std::optional<ValueForms::SubscriptionEntry> entry = ValueForms::FindSubscription(stored, label);
    if (!entry) return ActionOutcome::Done;

    // A subscription that was never confirmed just goes: it would otherwise receive the
    // list's mailings while waiting for the opt-out.
    const bool optOut = entry->state != kOptIn && (!followListRule || list->requireOptOut);
    const QString updated = optOut ? ValueForms::SetSubscription(stored, label, kOptOut, a.Stamp())
                                   : ValueForms::RemoveSubscription(stored, label);
    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    if (!a.Update(address, {{Field::SubscribedLists, updated}, {Field::UpdateDate, a.Stamp()}}))
        return a.Fail(QStringLiteral("updating the profile"), a.Db());
    if (optOut) return a.Reply(address, ReplyKind::OptOut, label, a.Moment());
    return list->goodbye ? a.Reply(address, ReplyKind::Goodbye, label, a.Moment()) : ActionOutcome::Done;
}

ActionOutcome ConfirmOptOut(Action& a) { return Confirm(a, Confirmation::Leaving); }

ActionOutcome AddList(Action& a, const QString& label) {
    bool failed = false;
    const std::optional<DatabaseRow> profile = a.Profile(&failed);
    if (failed) return a.Fail(QStringLiteral("reading the profile"), a.Db());
    if (!profile) return a.NotCarriedOut(QStringLiteral("the profile no longer exists."));
    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    const QString stored = profile->Text(QStringLiteral("SubscribedLists"));
    if (!a.Update(address, {{Field::SubscribedLists, ValueForms::SetSubscription(stored, label, kOptIn, a.Stamp())},
                            {Field::UpdateDate, a.Stamp()}}))
        return a.Fail(QStringLiteral("updating the profile"), a.Db());
    return a.Reply(address, ReplyKind::OptIn, label, a.Moment());
}

QStringList Labels(const QString& joined) {
    QStringList labels = joined.split(u',');
    labels.removeAll(QString());
    return labels;
}

ActionOutcome EditProfile(Action& a) {
    const CommandMailInfo& info = a.Info();
    bool failed = false;
    const std::optional<DatabaseRow> profile = a.Profile(&failed);
    if (failed) return a.Fail(QStringLiteral("reading the profile"), a.Db());
    if (!profile) return a.NotCarriedOut(QStringLiteral("the profile no longer exists."));
    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    const QString stored = profile->Text(QStringLiteral("SubscribedLists"));

    ProfileWrites::FieldValues values;
    for (const auto& name : kNameColumns)
        if (info.*name.field != kUnchangedFieldMarker) values.append({name.column, info.*name.field});
    for (int n = 1; n <= 6; ++n) {
        const QString& value = info.CustomField(n);
        if (!CustomFieldInternal(n) && value != kUnchangedFieldMarker) values.append({ProfileWrites::CustomField(n), value});
    }
    values.append({Field::Language, info.Language});
    // The status alone: the quality measures the address's deliveries, which an edit
    // does not change.
    const QString& status = info.Status;
    if (status == u"0") values.append({Field::ProfileStatus, QStringLiteral("DISABLED")});
    if (status == u"1") values.append({Field::ProfileStatus, kOk});
    values.append({Field::UpdateDate, a.Stamp()});
    if (!a.Update(address, values)) return a.Fail(QStringLiteral("updating the profile"), a.Db());

    for (const QString& label : Labels(info.SubscribeLists)) {
        if (ValueForms::ReceivesList(stored, label)) continue;
        Action list("AddListToProfile", info, a.Unit());
        const ActionOutcome outcome = AddList(list, label);
        if (outcome != ActionOutcome::Done) return outcome;
    }
    for (const QString& label : Labels(info.RemoveLists)) {
        Action list("RemoveListFromProfile", info, a.Unit());
        const ActionOutcome outcome = RemoveList(list, label, true);
        if (outcome != ActionOutcome::Done) return outcome;
    }
    return a.Reply(address, ReplyKind::ProfileData, QString(), a.Moment());
}

ActionOutcome ShowProfile(Action& a) {
    return a.Reply(a.Info().Recipient, ReplyKind::ProfileData, QString(), a.Moment());
}

ActionOutcome DeleteProfile(Action& a) {
    bool failed = false;
    const std::optional<DatabaseRow> profile = a.Profile(&failed);
    if (failed) return a.Fail(QStringLiteral("reading the profile"), a.Db());
    if (!profile) return ActionOutcome::Done;  // already gone: nothing to change, nothing to answer
    const QString address = profile->Text(QStringLiteral("EMailAddress"));
    if (!a.Info().CommandTokenValidFlag) {
        // Anyone can write this mail: the owner finishes the deletion from the reply.
        return a.Reply(address, ReplyKind::ProfileData, QString(), a.Moment(),
                       DeletionConfirmationParagraph(address, a.Info().Language));
    }
    if (!ProfileWrites::Delete(a.Db(), address))
        return a.Fail(QStringLiteral("deleting the profile"), a.Db());
    return a.Reply(a.Info().Recipient, ReplyKind::ProfileData, QString(), a.Moment());
}

ActionOutcome Execute(const char* name, const CommandMailInfo& info, CommandUnit& unit,
                      const std::function<ActionOutcome(Action&)>& body) {
    return Run(name, unit, [&](CommandUnit& u) {
        Action action(name, info, u);
        return body(action);
    });
}
}  // namespace

ActionOutcome ExecuteSubscribeList(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteSubscribeList", info, unit, SubscribeList);
}

ActionOutcome ExecuteConfirmOptIn(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteConfirmOptIn", info, unit, ConfirmOptIn);
}

ActionOutcome ExecuteRemoveFromList(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteRemoveFromList", info, unit, [&info](Action& a) {
        return RemoveList(a, info.MailingList, info.CommandTokenValidFlag);
    });
}

ActionOutcome ExecuteConfirmOptOut(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteConfirmOptOut", info, unit, ConfirmOptOut);
}

ActionOutcome ExecuteEditProfile(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteEditProfile", info, unit, EditProfile);
}

ActionOutcome ExecuteShowProfile(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteShowProfile", info, unit, ShowProfile);
}

ActionOutcome ExecuteDeleteProfile(const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("ExecuteDeleteProfile", info, unit, DeleteProfile);
}

ActionOutcome AddListToProfile(const QString& label, const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("AddListToProfile", info, unit, [&label](Action& a) { return AddList(a, label); });
}

ActionOutcome RemoveListFromProfile(const QString& label, const CommandMailInfo& info, CommandUnit& unit) {
    return Execute("RemoveListFromProfile", info, unit, [&label](Action& a) { return RemoveList(a, label, true); });
}

ActionOutcome ExecuteCommandMail(const CommandMailInfo& info, CommandUnit& unit) {
    switch (info.CommandMail) {
    case CommandMailKind::SubscribeList: return ExecuteSubscribeList(info, unit);
    case CommandMailKind::ConfirmOptIn: return ExecuteConfirmOptIn(info, unit);
    case CommandMailKind::RemoveFromList: return ExecuteRemoveFromList(info, unit);
    case CommandMailKind::ConfirmOptOut: return ExecuteConfirmOptOut(info, unit);
    case CommandMailKind::EditProfile: return ExecuteEditProfile(info, unit);
    case CommandMailKind::ShowProfile: return ExecuteShowProfile(info, unit);
    case CommandMailKind::DeleteProfile: return ExecuteDeleteProfile(info, unit);
    case CommandMailKind::ReturnedMail:
    case CommandMailKind::UnknownMail: break;
    }
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("ExecuteCommandMail: no action carries out \"") +
                                                CommandMailKindName(info.CommandMail) + QStringLiteral("\"."));
    return ActionOutcome::NotCarriedOut;
}
