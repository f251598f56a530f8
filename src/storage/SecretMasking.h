#pragma once
// How secrets are hidden wherever settings are shown, printed or saved (the health
// report, the configuration sheet): one rule for all of them.
#include <QString>

namespace SecretMasking {
inline constexpr const char* kMask = "********";

// True for a name that marks a secret (PASS, SECRET, TOKEN or KEY, any letter case).
bool IsSecretName(const QString& name);
// Eight asterisks for a non-empty value, nothing for an empty one.
QString Masked(const QString& value);
// The lines "name=value" (or "name: value") of a header list, with the value of every
// line whose name marks a secret masked.
QString MaskHeaderLines(const QString& headers);
// A stored setting's text as it may be shown: the whole value masked when the key
// marks a secret, the secret lines masked in "CustomMessageHeaders".
QString SettingText(const QString& key, const QString& text);
}  // namespace SecretMasking
