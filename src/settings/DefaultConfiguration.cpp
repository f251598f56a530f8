/*
 * Keeps one ordered table of settings, with group, default and required flag, from which the rest
 * is derived: the list of required keys, the check for completeness and a fresh settings
 * dictionary. The table is built on first use and then only read. A fresh dictionary takes the
 * table's defaults first and then the default system mails of one language, which are not in the
 * table. Building it also resets a run-time value in the application state.
 */
#include "settings/DefaultConfiguration.h"

#include "settings/DefaultSystemMails.h"
#include "platform/Paths.h"
#include "texts/SayMe.h"

#include <QDir>

namespace {
using G = ConfigurationGroup;

// Ports go through here too, so "995" is stored as a string and not as an int. The literal is read
// as Latin-1, which suits the plain ASCII defaults of the table; UTF-8 umlauts would come out
// garbled.
QVariant Text(const char* value = "") { return QVariant(QString::fromLatin1(value)); }
QVariant Flag(bool value) { return QVariant(value); }
QVariant Index(int value) { return QVariant(value); }

QVector<ConfigurationKey> BuildKeys() {
    QVector<ConfigurationKey> keys{
        {"UpdateAutoSearch", G::GlobalSettings, Flag(false), false},
        {"ReliableWANCheck", G::GlobalSettings, Flag(false), false},
        {"CurrentSoftwareLocation", G::Kept, Text(), false},
        {"SystemMailAccountAddress", G::MailServerSettings, Text(), true},
        {"POPServerAddress", G::MailServerSettings, Text(), true},
        {"POPConnectionMethod", G::MailServerSettings, Index(4), true},
        {"POPPort", G::MailServerSettings, Text("995"), true},
        {"POPUserName", G::MailServerSettings, Text(), true},
        {"POPAuthenticationType", G::MailServerSettings, Index(0), true},
        {"POPPassword", G::MailServerSettings, Text(), true},
        {"SMTPServerAddress", G::MailServerSettings, Text(), true},
        {"SMTPConnectionMethod", G::MailServerSettings, Index(5), true},
        {"SMTPPort", G::MailServerSettings, Text("587"), true},
        {"SMTPUserName", G::MailServerSettings, Text(), true},
        {"SMTPAuthenticationType", G::MailServerSettings, Index(0), false},
        {"SMTPPassword", G::MailServerSettings, Text(), true},
        {"MailFromAddress", G::OutgoingMessageSettings, Text(), false},
        {"MailSenderName", G::OutgoingMessageSettings, Text(), false},
        {"MailReplyToAddress", G::OutgoingMessageSettings, Text(), false},
        {"MailOrganization", G::OutgoingMessageSettings, Text(), false},
        {"MailPriority", G::OutgoingMessageSettings, Index(1), false},
        {"CustomMessageHeaders", G::OutgoingMessageSettings, Text(), false},
        {"CouponCodeStyle", G::OutgoingMessageSettings, Index(0), false},
    };
    // Each pass adds a pair, UsersCustomField1 and CustomField1InternalUseFlag first, up to field
    // 6: twelve entries. They stand between the two lists because the table's order is the order
    // in which the defaults are set.
    for (int field = 1; field <= 6; ++field) {
        keys.append({QStringLiteral("UsersCustomField%1").arg(field), G::CustomFieldSettings, Text(), false});
        keys.append({QStringLiteral("CustomField%1InternalUseFlag").arg(field), G::CustomFieldSettings, Flag(true),
                     false});
    }
    keys += QVector<ConfigurationKey>{
        {"AdminEMailAddress", G::OutgoingMessageSettings, Text(), true},
        {"SelfServiceStatus", G::SelfServiceSettings, Flag(false), false},
        {"SelfServiceRunAtStartup", G::SelfServiceSettings, Flag(true), false},
        {"SelfServiceRunAtIntervals", G::SelfServiceSettings, Flag(false), false},
        // Microseconds; the longer intervals the preferences offer exceed 32 bits.
        {"SelfServiceInterval", G::SelfServiceSettings, QVariant(qint64(1800000000)), false},
        {"DeclinedMailDomains", G::SelfServiceSettings, Text(), false},
        {"RemoteListActionAuthenticationPeriod", G::SelfServiceSettings, Index(1), false},
        {"KeepUsersWithoutSubscriptions", G::SelfServiceSettings, Flag(true), false},
        {"DeleteUnreliableUsers", G::SelfServiceSettings, Flag(false), false},
        {"AllowProfileAccess", G::SelfServiceSettings, Flag(true), false},
        {"StrictSecurityRules", G::SelfServiceSettings, Flag(true), false},
        {"ForwardAllMails", G::SelfServiceSettings, Flag(false), false},
        {"CopiesOfCommandMailRepliesRecipient", G::SelfServiceSettings, Text(), false},
        {"ScheduledMailingsStatus", G::SelfServiceSettings, Flag(false), false},
        {"MainWindowVisibility", G::GlobalSettings, Flag(true), false},
        {"DatabaseBackupInterval", G::GlobalSettings, Index(2), false},
        {"MailArchiveCleanup", G::GlobalSettings, Index(2), false},
    };
    return keys;
}
}  // namespace

const QVector<ConfigurationKey>& ConfigurationKeys() {
    static const QVector<ConfigurationKey> keys = BuildKeys();
    return keys;
}

QStringList RequiredConfigurationKeys() {
    QStringList required;
    for (const ConfigurationKey& entry : ConfigurationKeys())
        if (entry.required) required << entry.key;
    return required;
}

// A key absent from the dictionary gives an invalid QVariant, whose text is empty, so it counts as
// incomplete just like an empty value. An index of 0 reads as "0" and passes.
bool IsConfigurationComplete(const Dictionary& settings) {
    for (const QString& key : RequiredConfigurationKeys())
        if (settings.value(key).toString().isEmpty()) return false;
    return true;
}

Dictionary BuildConfiguration(const QString& softwareLanguage) {
    // Happens on every call, even when the caller only wants the dictionary and does not install
    // it.
    App().DataExchange.insert(QStringLiteral("LastNativePath"), QDir::toNativeSeparators(Paths::DesktopFolder()));
    Dictionary settings;
    for (const ConfigurationKey& entry : ConfigurationKeys()) settings.insert(entry.key, entry.defaultValue);
    // The result is ignored: with a language other than the two known ones, the sixteen text keys
    // are simply absent from the dictionary.
    AddDefaultSystemMails(settings, softwareLanguage.isEmpty() ? SayMe::SoftwareLanguage() : softwareLanguage);
    return settings;
}

// The dictionary is built completely before it replaces the old one, so settings outside the
// defaults are dropped and not merged.
void DefaultConfiguration() { App().ConfigDetails = BuildConfiguration(); }
