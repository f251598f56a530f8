#include "selfservice/CommandMailEffect.h"

#include "profilewrites/ProfileWrites.h"
#include "selfservice/CommandActions.h"
#include "selfservice/CommandReplies.h"
#include "selfservice/CommandUnit.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"

namespace CommandMailEffect {
std::optional<Failure> Apply(CommandUnit& unit, const CommandMailInfo& info, AnalysisResult result, int number,
                             const QDateTime& runDate) {
    if (result != AnalysisResult::Accepted) return std::nullopt;
    const QString& recipient = info.Recipient;
    if (info.ErrorFlag) {
        const bool strict = Settings::Flag(SettingKey::StrictSecurityRules, true);
        if (info.UnsafeErrorFlag && strict) return std::nullopt;
        // The reply lists what was found wrong with this mail.
        const ActionOutcome outcome = QueueCommandReply(unit, recipient, info.Language, ReplyKind::System,
                                                        info.MailingList, runDate, QString(), info.ErrorMessage);
        if (outcome == ActionOutcome::Failed) {
            unit.Rollback();
            return Failure{QStringLiteral("The error reply to command mail %1 could not be queued").arg(number), {}};
        }
        if (outcome == ActionOutcome::NotCarriedOut)
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("WMain.ThreadSelfService: No error reply to command mail %1 from %2: the "
                                        "language \"%3\" has no texts; the mail is deleted.")
                             .arg(number)
                             .arg(recipient, info.Language));
        return std::nullopt;
    }
    if (info.CommandMail == CommandMailKind::ReturnedMail) {
        // Inside the unit: the profile connection is the unit's connection. A profile that
        // is gone changes nothing; a failed write keeps the mail.
        Database& db = unit.Connection();
        if (!ProfileWrites::AdjustQuality(db, recipient, -10) && db.Error()) {
            const EngineFailure detail = db.LastFailure();
            unit.Rollback();
            return Failure{
                QStringLiteral("The quality of the profile named by returned mail %1 could not be lowered").arg(number),
                detail};
        }
        return std::nullopt;
    }
    if (info.CommandMail == CommandMailKind::UnknownMail) return std::nullopt;
    const ActionOutcome outcome = ExecuteCommandMail(info, unit);
    if (outcome == ActionOutcome::Failed)
        return Failure{QStringLiteral("The command of mail %1 could not be carried out").arg(number), {}};
    if (outcome == ActionOutcome::NotCarriedOut)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.ThreadSelfService: The command %1 of mail %2 from %3 was not "
                                    "carried out; the mail is deleted.")
                         .arg(CommandMailKindName(info.CommandMail))
                         .arg(number)
                         .arg(recipient));
    return std::nullopt;
}
}  // namespace CommandMailEffect
