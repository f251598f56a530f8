#pragma once
// The checks the preferences window makes of the addresses typed into it: the form of
// an address and the rule that addresses of different roles differ.
#include <QString>
#include <QStringList>

namespace AddressRules {
// The address pattern: characters other than an apostrophe, comma, vertical bar, at
// sign, less-than or greater-than sign and white space, one at sign, then at least
// two such characters (an optional full stop among them).
bool MatchesPattern(const QString& text);

// Whether an address is missing or not valid: empty (valid only when emptyValid), not
// of the pattern, or equal to one of the other addresses, letter case ignored (an
// empty other address clashes with nothing).
bool Invalid(const QString& text, bool emptyValid, const QStringList& mustDiffer);

// A port: two or more digits and nothing else, naming a port a connection can be
// opened to (1 to 65535; "70000" is no port, "0995" is 995).
bool PortValid(const QString& text);
}  // namespace AddressRules
