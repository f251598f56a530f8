#pragma once
// What an analysed command mail does inside its unit: the error reply of a mail found
// wrong (unless strict rules keep an unsafe one unanswered), the lowered quality named by
// a returned mail, or the command carried out. A mail whose effect cannot be carried out
// (no texts in its language, a command refused) is logged and still deleted.
#include "database/EngineFailure.h"
#include "selfservice/CommandMailAnalysis.h"
#include "selfservice/CommandMailInfo.h"

#include <QDateTime>
#include <QString>

#include <optional>

class CommandUnit;

namespace CommandMailEffect {
// Why the unit of the mail (POP3 number) fails; it keeps the mail for the next run.
struct Failure {
    QString what;
    EngineFailure detail;
};
// Writes the effect into the unit; none when that succeeded or there was none to write.
std::optional<Failure> Apply(CommandUnit& unit, const CommandMailInfo& info, AnalysisResult result, int number,
                             const QDateTime& runDate);
}  // namespace CommandMailEffect
