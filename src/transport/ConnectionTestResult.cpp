/*
 * Pairs a failure code with its English sentence; a known cause follows after one space, as
 * ConnectionFailures::Shown expects it.
 */
#include "transport/ConnectionTestResult.h"

#include "transport/MailTransport.h"

ConnectionFailure LostConnection(int code, const QString& cause) {
    const QString text = MailTransport::ErrorText(code);
    return {code, cause.isEmpty() ? text : text + u' ' + cause};
}

ConnectionFailure ServerTimedOut() {
    return {int(MailTransport::TimedOut), MailTransport::ErrorText(MailTransport::TimedOut)};
}
