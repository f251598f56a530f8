#include "preferencerules/RequiredSettings.h"

#include "settings/DefaultConfiguration.h"

namespace RequiredSettings {
const QList<Required>& Keys() {
    static const QList<Required> keys = {
        {"SystemMailAccountAddress", '1'}, {"POPServerAddress", '1'},    {"POPConnectionMethod", '1'},
        {"POPPort", '1'},                  {"POPUserName", '1'},         {"POPAuthenticationType", '1'},
        {"POPPassword", '1'},              {"SMTPServerAddress", '1'},   {"SMTPConnectionMethod", '1'},
        {"SMTPPort", '1'},                 {"SMTPUserName", '1'},        {"SMTPPassword", '1'},
        {"AdminEMailAddress", '2'},
    };
    return keys;
}

QString EntryName(char digit, const QString& key) { return QChar::fromLatin1(digit) + u'.' + key; }

void Seed(const Dictionary& settings, Entries& entries) {
    for (const Required& required : Keys()) {
        const QString key = QString::fromLatin1(required.key);
        if (settings.value(key).toString().isEmpty()) entries.insert(EntryName(required.digit, key), true);
    }
}

bool AnyMissing(const Entries& entries) {
    for (bool missing : entries)
        if (missing) return true;
    return false;
}

bool PageIncomplete(const Entries& entries, char digit) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.key().startsWith(QChar::fromLatin1(digit)) && it.value()) return true;
    return false;
}

int TabPosition(char digit) {
    switch (digit) {
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    default: return 3;
    }
}

QString Mark(bool incomplete) { return incomplete ? QStringLiteral("\u2718 ") : QStringLiteral("\u2714 "); }

QString ConfigurationMark(const Dictionary& settings) { return Mark(!IsConfigurationComplete(settings)); }
}  // namespace RequiredSettings
