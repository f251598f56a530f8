#include "profilewrites/ProfileAddresses.h"

namespace ProfileAddresses {
namespace {
// NOCASE folds only the ASCII letters: an address without one has no other spelling.
bool HasAsciiLetter(const QString& address) {
    for (const QChar c : address)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return false;
}
}  // namespace

std::optional<DatabaseRow> Find(Database& db, const QString& columns, const QString& address, bool* ok,
                                const QString& condition) {
    *ok = true;
    const QString select = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM UserProfiles WHERE EMailAddress = ?");
    const auto rows = db.Select(select + condition + QStringLiteral(" LIMIT 1"), {address}, ok);
    if (!*ok) return std::nullopt;
    if (!rows.isEmpty()) return rows.first();
    if (!HasAsciiLetter(address)) return std::nullopt;
    // Several stored spellings of one address: the index keeps equal ones in the order
    // they were stored, so the first stored is found, as a reading of the table would.
    const auto anyCase = db.Select(select + QStringLiteral(" COLLATE NOCASE") + condition + QStringLiteral(" LIMIT 1"),
                                   {address}, ok);
    if (!*ok || anyCase.isEmpty()) return std::nullopt;
    return anyCase.first();
}
}  // namespace ProfileAddresses
