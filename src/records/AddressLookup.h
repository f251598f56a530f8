#pragma once
// Finding a profile by its address in any letter case without reading the whole table.
// The comparisons that decide (casefold() of the connection, ValueForms::SameAddress) know
// every alphabet, so no index of the engine can answer them; these rows narrow them
// instead. They are a superset of every profile whose address is the given one in another
// letter case: an address of ASCII alone folds as the engine's NOCASE does, so it is found
// through the NOCASE index by the given address or by its folded form; any other address
// (more bytes than characters) is among the few in the index of such addresses. The caller
// confirms each candidate with its own comparison.
#include <QString>

namespace AddressLookup {
// A SELECT of the rowids of the candidates, for "rowid IN (…)"; parameter is the SQL
// parameter that holds the address (for instance "?1"), used twice.
QString CandidateRowids(const QString& parameter);
}  // namespace AddressLookup
