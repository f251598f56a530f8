/*
 * Works out which settings are still missing or unusable and turns that into page and
 * configuration marks. Entries maps a name made of a page digit and a setting key to whether that
 * setting is missing; Seed and Verdicts fill it, while AnyMissing and PageIncomplete read it. The
 * digit in the name is what ties an entry to its page, so names have to be made by EntryName.
 */
#include "preferencerules/RequiredSettings.h"

#include "preferencerules/AddressRules.h"
#include "preferencerules/MailServerRules.h"
#include "settings/DefaultConfiguration.h"
#include "settings/Settings.h"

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

// Digit 1 and key "POPPort" give "1.POPPort".
QString EntryName(char digit, const QString& key) { return QChar::fromLatin1(digit) + u'.' + key; }

void Seed(const Dictionary& settings, Entries& entries) {
    for (const Required& required : Keys()) {
        const QString key = QString::fromLatin1(required.key);
        // Only emptiness counts here: a port text "abc" adds no entry, though Verdicts would flag
        // it. Entries already present for filled settings are left as they are.
        if (settings.value(key).toString().isEmpty()) entries.insert(EntryName(required.digit, key), true);
    }
}

bool AnyMissing(const Entries& entries) {
    for (bool missing : entries)
        if (missing) return true;
    return false;
}

bool PageIncomplete(const Entries& entries, char digit) {
    // The first character of the name is the page digit, so the test relies on digits being single
    // characters.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (it.key().startsWith(QChar::fromLatin1(digit)) && it.value()) return true;
    return false;
}

int TabPosition(char digit) {
    switch (digit) {
    case '1': return 0;
    case '2': return 1;
    case '3': return 2;
    // Every digit other than 1, 2 and 3 lands on the last position.
    default: return 3;
    }
}

Entries Verdicts(const Dictionary& settings) {
    const auto text = [&settings](const QString& key) { return settings.value(key).toString(); };
    // A row as the pop-up shows it: a stray value shows the declared row.
    const auto row = [&settings](const NumberSetting& setting) {
        return int(Settings::NumberOf(settings.value(setting.key), setting));
    };
    // These four are read up front because each one's check compares it with the others; two equal
    // addresses therefore flag both fields, provided the check of each applies.
    const QString system = text(SettingKey::SystemMailAccountAddress);
    const QString from = text(SettingKey::MailFromAddress);
    const QString admin = text(SettingKey::AdminEMailAddress);
    const QString copies = text(SettingKey::CopiesOfCommandMailRepliesRecipient);
    Entries entries;
    const auto put = [&entries](char digit, const QStringList& keys, bool missing) {
        // False is stored as well as true, so a setting that is in order has an entry too.
        for (const QString& key : keys) entries.insert(EntryName(digit, key), missing);
    };
    put('1', {SettingKey::SystemMailAccountAddress}, MailServerRules::SystemAddressWarning(system, {from, admin, copies}));
    for (const QString& key : {SettingKey::POPServerAddress, SettingKey::POPUserName, SettingKey::SMTPServerAddress,
                               SettingKey::SMTPUserName, SettingKey::SMTPPassword})
        put('1', {key}, text(key).isEmpty());
    // Method and port share one verdict: an unusable port marks both entries, even when the method
    // is fine.
    put('1', {SettingKey::POPConnectionMethod, SettingKey::POPPort},
        MailServerRules::ConnectionWarning(row(DeclaredSetting::POPConnectionMethod), text(SettingKey::POPPort)));
    put('1', {SettingKey::SMTPConnectionMethod, SettingKey::SMTPPort},
        MailServerRules::ConnectionWarning(row(DeclaredSetting::SMTPConnectionMethod), text(SettingKey::SMTPPort)));
    put('1', {SettingKey::POPAuthenticationType, SettingKey::POPPassword},
        row(DeclaredSetting::POPAuthenticationType) < 0 || text(SettingKey::POPPassword).isEmpty());
    put('2', {SettingKey::AdminEMailAddress}, AddressRules::Invalid(admin, false, {system, from, copies}));
    // Unlike the administrator's address, this one may stay empty; once filled, it has to fit the
    // pattern and differ from the other three.
    put('2', {SettingKey::MailFromAddress}, AddressRules::Invalid(from, true, {system, admin, copies}));
    put('2', {SettingKey::MailReplyToAddress}, AddressRules::Invalid(text(SettingKey::MailReplyToAddress), true, {system}));
    // The recipient of copies matters only when both switches are on. With either off its entry is
    // false, whatever the field holds.
    const bool copiesSent = Settings::FlagOf(settings.value(SettingKey::SelfServiceStatus)) &&
                            Settings::FlagOf(settings.value(SettingKey::ForwardAllMails));
    put('3', {SettingKey::CopiesOfCommandMailRepliesRecipient},
        copiesSent && AddressRules::Invalid(copies, false, {system, from, admin}));
    return entries;
}

QString Mark(bool incomplete) { return incomplete ? QStringLiteral("\u2718 ") : QStringLiteral("\u2714 "); }

// Asks IsConfigurationComplete about the settings themselves, not about the Entries built above.
QString ConfigurationMark(const Dictionary& settings) { return Mark(!IsConfigurationComplete(settings)); }
}  // namespace RequiredSettings
