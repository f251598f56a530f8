/*
 * Selects a mailing's addresses in two passes: the query keeps profiles of the language whose
 * subscription text contains the label followed by a comma, then the loop parses each row found.
 * The parser, SubscribedForSending, also serves the check of resumed mailings, so both follow one
 * rule.
 */
#include "sending/RecipientSelection.h"

#include "settings/AppState.h"

namespace RecipientSelection {
bool SubscribedForSending(const QString& subscribedLists, const QString& listLabel) {
    if (listLabel.isEmpty()) return false;
    for (const QString& entry : subscribedLists.split(u'|')) {
        const QStringList fields = entry.split(u',');
        // The text after a closing bar splits into an empty entry with a single field, which the
        // size test skips before field 1 is read.
        if (fields.size() < 2 || fields.at(0) != listLabel) continue;
        if (fields.at(1) == u"OK" || fields.at(1) == u"OPTOUT") return true;
    }
    return false;
}

QStringList Recipients(const QString& listLabel, const QString& language, bool* ok) {
    return Recipients(App().DBUserProfiles, listLabel, language, ok);
}

QStringList Recipients(Database& profiles, const QString& listLabel, const QString& language, bool* ok) {
    bool selected = false;
    // instr() narrows the rows cheaply; the entries are then matched whole.
    const auto rows = profiles.Select(
        QStringLiteral("SELECT EMailAddress, ProfileStatus, SubscribedLists FROM UserProfiles "
                       "WHERE Language = ? AND instr(SubscribedLists, ?) > 0"),
        {language, listLabel + u','}, &selected);
    // Set before the early return, so an empty list with ok true means nobody matched.
    if (ok) *ok = selected;
    QStringList recipients;
    if (!selected) return recipients;
    for (const DatabaseRow& row : rows) {
        if (row.Text(QStringLiteral("ProfileStatus")).compare(u"OK", Qt::CaseInsensitive) != 0) continue;
        if (!SubscribedForSending(row.Text(QStringLiteral("SubscribedLists")), listLabel)) continue;
        recipients << row.Text(QStringLiteral("EMailAddress"));
    }
    return recipients;
}
}  // namespace RecipientSelection
