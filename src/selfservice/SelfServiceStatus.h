#pragma once
// The progress text of a self-service run, rebuilt on every call from the run's progress
// and the setting "ScheduledMailingsStatus": the received command mails, the search for
// due scheduled mailings, the queued replies and the scheduled mailing being sent, joined
// with an empty line between them. Before the mailbox has reported its message count, a
// single retrieving line.
#include "selfservice/SelfServiceProgress.h"

QString GetSelfServiceStatus(const SelfServiceProgress& run);
