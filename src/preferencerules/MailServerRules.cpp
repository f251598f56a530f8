/*
 * Turns a connection method row into its usual port and protocol, sets up the mail sockets from a
 * copied form, writes the test mail and judges fields for the indicators. The functions keep no
 * state between calls; what they change is the map or socket passed in. Port checks go through
 * AddressRules and protocol choices through MailServerSetup, so a port is judged by one rule in
 * the indicators, the missing-field test and the step before saving.
 */
#include "preferencerules/MailServerRules.h"

#include "mail/MailServerSetup.h"
#include "mail/MessageBuilding.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "preferencerules/AddressRules.h"
#include "settings/Settings.h"

#include <QDateTime>

namespace MailServerRules {
QString PopPortFor(int row) { return row == 0 ? QStringLiteral("110") : QStringLiteral("995"); }

// Rows outside 0 to 2, negative ones included, end at 587.
QString SmtpPortFor(int row) {
    if (row == 0) return QStringLiteral("25");
    if (row == 1 || row == 2) return QStringLiteral("465");
    return QStringLiteral("587");
}

bool PortFollowsMethod(const QString& port, const QString& usualBefore) {
    // With "25" as the usual port before, a field holding "25" or "abc" follows the new method,
    // while "2525" stays.
    return port == usualBefore || !AddressRules::PortValid(port);
}

int PopProtocolFor(int row) { return MailServerSetup::PopProtocolFor(row); }
int SmtpProtocolFor(int row) { return MailServerSetup::SmtpProtocolFor(row); }

bool SmtpConnectionModeApplies(int row) {
    const int protocol = SmtpProtocolFor(row);
    // A negative protocol is answered first, so it never reaches ConnectionModeApplies.
    return protocol < 0 || MailTransport::ConnectionModeApplies(protocol > 0, protocol);
}

void ConfigurePop3(Pop3Socket& socket, QVariantMap& form) {
    MailServerSetup::Apply(socket, MailServerSetup::Pop3From(form));
    // Must come after Apply, because Pop3From has to read the form first; the caller's own map
    // loses the password.
    form.remove(SettingKey::POPPassword);
}

void ConfigureSmtp(SmtpSocket& socket, QVariantMap& form) {
    // The test offers the log-in as typed: a connection that would carry it unencrypted
    // is refused by the transport with its own clear error, which the test shows.
    MailServerSetup::Apply(socket, MailServerSetup::SmtpFrom(form), MailServerSetup::UnencryptedLogin::OfferedForRefusal);
    form.remove(SettingKey::SMTPPassword);
}

QString TestMailMessageId(const QString& identifier, const QString& sender) {
    // For identifier 7 and sender "<x@y>", the part from the at sign is "@y>"; the added bracket
    // makes "@y>>", which is reduced to "@y>", and the result is "<7@y>".
    const qsizetype at = sender.indexOf(u'@');
    QString closing = (at >= 0 ? sender.mid(at) : sender) + u'>';
    const qsizetype doubled = closing.indexOf(QStringLiteral(">>"));
    if (doubled >= 0) closing.replace(doubled, 2, QStringLiteral(">"));
    return u'<' + identifier + closing;
}

QString TestMailSender(const QVariantMap& form) {
    const QString from = form.value(QStringLiteral("MailFromAddress")).toString();
    return from.isEmpty() ? form.value(QStringLiteral("SystemMailAccountAddress")).toString() : from;
}

MailEnvelope BuildTestMail(const QVariantMap& form, const QString& identifier) {
    MailEnvelope mail;
    mail.identifier = identifier;
    mail.sender = TestMailSender(form);
    mail.recipients = {form.value(QStringLiteral("AdminEMailAddress")).toString()};
    // Header values come from the user's own fields; line breaks could add headers.
    auto clean = [](QString text) { return text.remove(u'\r').remove(u'\n'); };
    QString text;
    text += QStringLiteral("From: ") + clean(mail.sender) + QStringLiteral("\r\n");
    text += QStringLiteral("To: ") + clean(mail.recipients.first()) + QStringLiteral("\r\n");
    text += QStringLiteral("Subject: Ondrelo\r\n");
    text += QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date) + QStringLiteral("\r\n");
    text += QStringLiteral("Message-ID: ") + clean(TestMailMessageId(identifier, mail.sender)) + QStringLiteral("\r\n");
    text += QStringLiteral("X-Mailer: Ondrelo | Velmora - ") + QLatin1String(kMakerDomain) + QStringLiteral("\r\n");
    text += QStringLiteral("MIME-Version: 1.0\r\n");
    text += QStringLiteral("Content-Type: text/plain; charset=utf-8\r\n");
    // The second line break leaves the empty line that ends the headers; what follows is the body.
    text += QStringLiteral("Content-Transfer-Encoding: 8bit\r\n\r\n");
    text += QStringLiteral("Ondrelo... SMTP: Okay !\r\n");
    // The bytes have to be UTF-8, as the charset header above announces.
    mail.raw = text.toUtf8();
    return mail;
}

bool ConnectionWarning(int row, const QString& port) { return row < 0 || !AddressRules::PortValid(port); }

namespace {
bool HoldsPort(const QString& key) { return key == SettingKey::POPPort || key == SettingKey::SMTPPort; }
}  // namespace

bool FieldMissing(const QString& key, const QString& text) {
    // Fields other than ports only need some text; a port field holding "70000" counts as missing.
    return text.isEmpty() || (HoldsPort(key) && !AddressRules::PortValid(text));
}

void KeepStoredPorts(QVariantMap& settings, const QVariantMap& stored) {
    for (const QString& key : {SettingKey::POPPort, SettingKey::SMTPPort}) {
        const QString text = settings.value(key).toString();
        if (text.isEmpty() || AddressRules::PortValid(text)) continue;
        // With "abc" typed and "995" stored, "995" goes back; with nothing stored the key itself
        // goes, so the unusable text is not left behind.
        if (stored.contains(key)) settings.insert(key, stored.value(key));
        else settings.remove(key);
    }
}

bool SystemAddressWarning(const QString& address, const QStringList& otherAddresses) {
    return AddressRules::Invalid(address, false, otherAddresses);
}

QString CountCaption(int count, const QString& none, const QString& done, const QString& one,
                     const QString& many, const QString& closing) {
    if (count == 0) return none;
    // No closing bracket is added here, so it has to come with closing: 3, "Deleted", "rows" and
    // ")" give "Deleted (3 rows)".
    return done + QStringLiteral(" (") + QString::number(count) + u' ' + (count == 1 ? one : many) + closing;
}

}  // namespace MailServerRules
