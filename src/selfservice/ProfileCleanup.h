#pragma once
// The tidying of the profile database after every completed self-service run:
// unconfirmed subscription requests (OPTIN) older than the authentication period are
// dropped and unconfirmed removals (OPTOUT) turn back to "OK", in one transaction and in
// place (every other entry keeps its place and text); then, as the settings ask, active
// profiles without subscriptions (unchanged for a day) and active profiles of a quality
// below 10 are deleted. A period setting outside 0 to 3 expires nothing (a warning is
// logged). A failure rolls the expiry back and is logged as an error; the success line
// is logged only when every step succeeded. Returns whether all succeeded.
#include <QString>

bool CleanupUserProfiles();

namespace ProfileCleanup {
// The subscription text with the expired requests of it handled: OPTIN entries stamped
// before cutOff removed, OPTOUT entries before cutOff turned into "OK" stamped now;
// every other segment stays as it stands. changed tells whether anything changed.
QString ExpireRequests(const QString& subscriptions, const QString& cutOff, const QString& now, bool* changed);
}  // namespace ProfileCleanup
