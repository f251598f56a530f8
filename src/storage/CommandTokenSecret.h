#pragma once
// The installation's secret "CommandTokenSecret": 32 random bytes, kept as hex among
// the settings (a secret of SecretStore, masked wherever settings are shown). It keys
// the tokens that prove the sender of a command mail, so it lives as long as the
// installation: made with the settings file, kept by a reset to the defaults, taken
// over from an imported settings file that has one.
#include "settings/AppState.h"

namespace CommandTokenSecret {
inline constexpr const char* kKey = "CommandTokenSecret";

// 32 bytes from the system's random generator, as 64 lower-case hex digits.
QString NewSecret();
// Whether settings hold a usable secret (64 hex digits).
bool HasSecret(const Dictionary& settings);
// Gives settings a new secret when they hold none; true when one was made.
bool GiveSecretWhenMissing(Dictionary& settings);
// Copies the secret of previous into fresh (a reset keeps it); makes one when previous
// has none.
void KeepSecret(const Dictionary& previous, Dictionary& fresh);
}  // namespace CommandTokenSecret
