#pragma once
// The one way to read and write the settings dictionary (App().ConfigDetails): named
// keys, one reading of an on/off flag, a number checked against its allowed range, a
// text. Stored values keep their form and spelling; only the reading is shared.
#include <QString>
#include <QVariant>
#include <limits>

// The stored names of the settings read in more than one place.
namespace SettingKey {
inline const QString AdminEMailAddress = QStringLiteral("AdminEMailAddress");
inline const QString AllowProfileAccess = QStringLiteral("AllowProfileAccess");
inline const QString CommandTokenSecret = QStringLiteral("CommandTokenSecret");
inline const QString CopiesOfCommandMailRepliesRecipient = QStringLiteral("CopiesOfCommandMailRepliesRecipient");
inline const QString CouponCodeStyle = QStringLiteral("CouponCodeStyle");
inline const QString CurrentSoftwareLocation = QStringLiteral("CurrentSoftwareLocation");
inline const QString CustomMessageHeaders = QStringLiteral("CustomMessageHeaders");
inline const QString DatabaseBackupInterval = QStringLiteral("DatabaseBackupInterval");
inline const QString DeclinedMailDomains = QStringLiteral("DeclinedMailDomains");
inline const QString DeleteUnreliableUsers = QStringLiteral("DeleteUnreliableUsers");
inline const QString ForwardAllMails = QStringLiteral("ForwardAllMails");
inline const QString KeepUsersWithoutSubscriptions = QStringLiteral("KeepUsersWithoutSubscriptions");
inline const QString LastDatabaseBackup = QStringLiteral("LastDatabaseBackup");
inline const QString LastUpdateSearchDate = QStringLiteral("LastUpdateSearchDate");
inline const QString MailArchiveCleanup = QStringLiteral("MailArchiveCleanup");
inline const QString MailFromAddress = QStringLiteral("MailFromAddress");
inline const QString MailOrganization = QStringLiteral("MailOrganization");
inline const QString MailPriority = QStringLiteral("MailPriority");
inline const QString MailReplyToAddress = QStringLiteral("MailReplyToAddress");
inline const QString MailSenderName = QStringLiteral("MailSenderName");
inline const QString MainWindowVisibility = QStringLiteral("MainWindowVisibility");
inline const QString MakerWebsiteHost = QStringLiteral("MakerWebsiteHost");
inline const QString POPAuthenticationType = QStringLiteral("POPAuthenticationType");
inline const QString POPConnectionMethod = QStringLiteral("POPConnectionMethod");
inline const QString POPPassword = QStringLiteral("POPPassword");
inline const QString POPPort = QStringLiteral("POPPort");
inline const QString POPServerAddress = QStringLiteral("POPServerAddress");
inline const QString POPUserName = QStringLiteral("POPUserName");
inline const QString ReliableWANCheck = QStringLiteral("ReliableWANCheck");
inline const QString RemoteListActionAuthenticationPeriod = QStringLiteral("RemoteListActionAuthenticationPeriod");
inline const QString ScheduledMailingsStatus = QStringLiteral("ScheduledMailingsStatus");
inline const QString SelfServiceInterval = QStringLiteral("SelfServiceInterval");
inline const QString SelfServiceRunAtIntervals = QStringLiteral("SelfServiceRunAtIntervals");
inline const QString SelfServiceRunAtStartup = QStringLiteral("SelfServiceRunAtStartup");
inline const QString SelfServiceStatus = QStringLiteral("SelfServiceStatus");
inline const QString SMTPAuthenticationType = QStringLiteral("SMTPAuthenticationType");
inline const QString SMTPConnectionMethod = QStringLiteral("SMTPConnectionMethod");
inline const QString SMTPPassword = QStringLiteral("SMTPPassword");
inline const QString SMTPPort = QStringLiteral("SMTPPort");
inline const QString SMTPServerAddress = QStringLiteral("SMTPServerAddress");
inline const QString SMTPUserName = QStringLiteral("SMTPUserName");
inline const QString StrictSecurityRules = QStringLiteral("StrictSecurityRules");
inline const QString SystemMailAccountAddress = QStringLiteral("SystemMailAccountAddress");
inline const QString UpdateAutoSearch = QStringLiteral("UpdateAutoSearch");
inline const QString UpdateReleaseURL = QStringLiteral("UpdateReleaseURL");
// Whether the user profiles' custom field `number` (1-based) is for internal use only:
// the self-service leaves it out.
inline QString CustomFieldInternalUseFlag(int number) { return QStringLiteral("CustomField%1InternalUseFlag").arg(number); }
// The caption of the user profiles' custom field `number` (1-based).
inline QString UsersCustomField(int number) { return QStringLiteral("UsersCustomField%1").arg(number); }
}  // namespace SettingKey

namespace Settings {
constexpr qint64 kNoLowerBound = std::numeric_limits<qint64>::min();
constexpr qint64 kNoUpperBound = std::numeric_limits<qint64>::max();

// Whether a stored value reads as "on". On: a true bool, a non-zero number, any text
// but an empty one, "0" (or another integer zero) and "false" in any case, blanks
// around it ignored — "TRUE", "true", "1", "yes" are on. A missing or null value gives
// `fallback`.
bool FlagOf(const QVariant& stored, bool fallback = false);
bool Flag(const QString& key, bool fallback = false);

// A whole number within [min, max]: an integer, a whole double or a text holding an
// integer (blanks around it ignored). Missing, unreadable or out of range: `fallback`.
qint64 Number(const QString& key, qint64 min = kNoLowerBound, qint64 max = kNoUpperBound, qint64 fallback = 0);
// The same reading of a value already taken from a dictionary with the settings' keys.
qint64 NumberOf(const QVariant& stored, qint64 min = kNoLowerBound, qint64 max = kNoUpperBound, qint64 fallback = 0);

// The text form of a setting; a missing one is empty.
QString Text(const QString& key);
bool IsEmpty(const QString& key);  // missing or empty text

bool Has(const QString& key);

// Stores a value under its key as given (form and spelling are the caller's).
void Set(const QString& key, const QVariant& value);
}  // namespace Settings

// What a stored value that is no number of a setting's range (one outside it, or no
// number at all) reads as. A missing value always reads as the built-in default.
enum class StrayValue {
    Fallback,  // the built-in default
    Unknown,   // Settings::kUnknownRow: its readers say what such a value does
};

// The declaration of a setting read as a whole number: its stored name, the values it
// may hold, the value read in place of a missing one, which is its built-in default, and
// what a stray value reads as (that default too, unless declared otherwise). Such a
// setting is declared once, below, and every reader
// goes through its declaration, so that no two readers differ on a bad value.
struct NumberSetting {
    const QString& key;
    qint64 min;
    qint64 max;
    qint64 fallback;
    StrayValue stray = StrayValue::Fallback;
};

namespace Settings {
// The reading of a stray value of a setting declared with StrayValue::Unknown: no row of
// its pop-up, which then selects none.
constexpr qint64 kUnknownRow = -1;
}  // namespace Settings

namespace DeclaredSetting {
// Microseconds between two self-service runs in interval mode (30 minutes by default).
inline const NumberSetting SelfServiceInterval{SettingKey::SelfServiceInterval, 0, Settings::kNoUpperBound, 1800000000};
// How long a self-service request waits for its confirmation, and a refused reply for
// its next attempt: the row of the choice 3, 7, 14 or 30 days (7 by default).
inline const NumberSetting RemoteListActionAuthenticationPeriod{SettingKey::RemoteListActionAuthenticationPeriod, 0, 3, 1};
// The style of personal coupon codes: four digits, hexadecimal colour value, or ID with
// date and checksum (four digits by default).
inline const NumberSetting CouponCodeStyle{SettingKey::CouponCodeStyle, 0, 2, 0};
// The priority of outgoing mails: low, normal (no header) or high (normal by default).
inline const NumberSetting MailPriority{SettingKey::MailPriority, 0, 2, 1};
// Days between two database backups: off, 1, 7, 14 or 30 (7 by default). Any other
// value is no row: it counts as 0 days, a backup at every quit, which harms nothing.
inline const NumberSetting DatabaseBackupInterval{SettingKey::DatabaseBackupInterval, 0, 4, 2, StrayValue::Unknown};
// The age at which sent mailings leave the archive: never, 30, 90, 180 or 365 days
// (90 by default). Any other value is no row: it deletes nothing (a damaged or foreign
// settings file never decides a deletion), with a warning.
inline const NumberSetting MailArchiveCleanup{SettingKey::MailArchiveCleanup, 0, 4, 2, StrayValue::Unknown};
// The connection method of the POP3 account: normal, or one of four secured ones
// (TLS 1.2 by default).
inline const NumberSetting POPConnectionMethod{SettingKey::POPConnectionMethod, 0, 4, 4};
// The POP3 log-in: normal or APOP (normal by default).
inline const NumberSetting POPAuthenticationType{SettingKey::POPAuthenticationType, 0, 1, 0};
// The connection method of the SMTP account: normal, or one of five secured ones
// (TLS 1.2 by default).
inline const NumberSetting SMTPConnectionMethod{SettingKey::SMTPConnectionMethod, 0, 5, 5};
// The SMTP connection mode: STARTTLS or SSL/TLS (STARTTLS by default).
inline const NumberSetting SMTPAuthenticationType{SettingKey::SMTPAuthenticationType, 0, 1, 0};

// Every declaration, for the check against the built-in defaults and for the readers
// that know a setting by its stored name only.
inline const NumberSetting* const kNumbers[] = {
    &SelfServiceInterval,    &RemoteListActionAuthenticationPeriod,
    &CouponCodeStyle,        &MailPriority,
    &DatabaseBackupInterval, &MailArchiveCleanup,
    &POPConnectionMethod,    &POPAuthenticationType,
    &SMTPConnectionMethod,   &SMTPAuthenticationType,
};

// The declaration of the setting stored under `key`; null for one without.
const NumberSetting* Find(const QString& key);
}  // namespace DeclaredSetting

namespace Settings {
// A number setting as its declaration reads it: a value in its range, or kUnknownRow for
// a stray value where the declaration says StrayValue::Unknown.
qint64 Number(const NumberSetting& setting);
// The same reading of a value already taken from a dictionary with the settings' keys.
qint64 NumberOf(const QVariant& stored, const NumberSetting& setting);
// The days of the authentication period (RemoteListActionAuthenticationPeriod).
int AuthenticationPeriodDays();
}  // namespace Settings
