#pragma once
// The analysis of one mail taken from the system mailbox during a self-service run:
// what it asks for, the address and list it concerns, the language to answer in, what
// cannot be carried out ("ErrorFlag", "UnsafeErrorFlag" and the texts of
// "ErrorMessage"), whether its command token proves the sender
// ("CommandTokenValidFlag"), and whether the security rules let it pass. It reads the
// profile, list and language databases and the settings and changes no stored data; it
// writes into the mail's record and raises one of the run's counters.
#include "selfservice/CommandMailInfo.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SelfServiceProgress.h"
#include "settings/AppState.h"

enum class AnalysisResult {
    Refused,   // the security rules refused the mail (SecurityAlerts rose): no action, no reply
    Accepted,  // counted; the run acts on the record (or answers its "ErrorFlag")
    Failed,    // a query could not be run: nothing counted; the run keeps the mail and logs it
};

// What could not be read when the analysis failed: the step ("reading the sender's
// profile") and the failed call of the engine (1, "no such table: UserProfiles").
struct AnalysisFailure {
    QString step;
    EngineFailure engine;
};

// info is the mail's new, empty record; counts the run's counters. On Failed, failure
// (when given) tells what failed.
AnalysisResult AnalyzeCommandMail(const ReceivedMail& mail, CommandMailInfo& info, CommandMailCounts& counts,
                                  AnalysisFailure* failure = nullptr);

enum class SecurityVerdict {
    Passed,
    Refused,  // SecurityAlerts rose by 1
    Failed,   // the blocked-profile query could not be run: nothing counted, nothing decided
};

// The security gate: the declined mail domains, a blocked profile, the system's own
// addresses, a "Recipient" that is no address, and a confirmation (ConfirmOptIn,
// ConfirmOptOut) without a valid token. Never changes info. A blocked-profile query that
// fails is no refusal: the mail may well be innocent, and a refused mail would be deleted.
SecurityVerdict CheckSecurityRules(const CommandMailInfo& info, CommandMailCounts& counts);

// The label of the default language; with none marked default the first language by
// label, with no language at all the empty text. ok turns false when a query fails.
QString GetDefaultLanguage(bool* ok);
