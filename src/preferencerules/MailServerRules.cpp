#include "preferencerules/MailServerRules.h"

#include "mail/MessageBuilding.h"
#include "platform/Pop3Socket.h"
#include "platform/SmtpSocket.h"
#include "preferencerules/AddressRules.h"

#include <QDateTime>

namespace MailServerRules {
namespace {
int RowOf(const QVariantMap& form, const char* key) {
    bool ok = false;
    const int row = form.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? row : -1;
}

int PortOf(const QVariantMap& form, const char* key) {
    // A port that is not a whole number gives 0, which the socket refuses as an
    // invalid setting (reported as a failed test).
    bool ok = false;
    const int port = form.value(QString::fromLatin1(key)).toString().toInt(&ok);
    return ok ? port : 0;
}

void ApplyProtocol(MailServerSettings& socket, int variant) {
    if (variant < 0) return;
    socket.SetSecure(variant > 0);
    if (variant > 0) socket.SetSslConnectionType(variant);
}
}  // namespace

QString PopPortFor(int row) { return row == 0 ? QStringLiteral("110") : QStringLiteral("995"); }

QString SmtpPortFor(int row) {
    if (row == 0) return QStringLiteral("25");
    if (row == 1 || row == 2) return QStringLiteral("465");
    return QStringLiteral("587");
}

int PopProtocolFor(int row) {
    switch (row) {
    case 0: return 0;
    case 1: return MailTransport::SslNegotiated;
    case 2: return MailTransport::Tls10;
    case 3: return MailTransport::Tls11;
    case 4: return MailTransport::Tls12;
    default: return -1;
    }
}

int SmtpProtocolFor(int row) {
    switch (row) {
    case 0: return 0;
    case 1:
    case 2: return MailTransport::SslNegotiated;  // the failsafe row configures like the row before
    case 3: return MailTransport::Tls10;
    case 4: return MailTransport::Tls11;
    case 5: return MailTransport::Tls12;
    default: return -1;
    }
}

void ConfigurePop3(Pop3Socket& socket, QVariantMap& form) {
    socket.SetAddress(form.value(QStringLiteral("POPServerAddress")).toString());
    ApplyProtocol(socket, PopProtocolFor(RowOf(form, "POPConnectionMethod")));
    socket.SetPort(PortOf(form, "POPPort"));
    socket.SetUsername(form.value(QStringLiteral("POPUserName")).toString());
    const int login = RowOf(form, "POPAuthenticationType");
    if (login == 0 || login == 1) socket.SetApop(login == 1);
    socket.SetPassword(form.value(QStringLiteral("POPPassword")).toString());
    form.remove(QStringLiteral("POPPassword"));
}

void ConfigureSmtp(SmtpSocket& socket, QVariantMap& form) {
    socket.SetAddress(form.value(QStringLiteral("SMTPServerAddress")).toString());
    ApplyProtocol(socket, SmtpProtocolFor(RowOf(form, "SMTPConnectionMethod")));
    const int mode = RowOf(form, "SMTPAuthenticationType");
    if (mode == 0) socket.SetConnectionMode(MailTransport::StartTls);
    if (mode == 1) socket.SetConnectionMode(MailTransport::SslTls);
    socket.SetPort(PortOf(form, "SMTPPort"));
    socket.SetUsername(form.value(QStringLiteral("SMTPUserName")).toString());
    socket.SetPassword(form.value(QStringLiteral("SMTPPassword")).toString());
    form.remove(QStringLiteral("SMTPPassword"));
}

QString TestMailMessageId(const QString& identifier, const QString& sender) {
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
    text += QStringLiteral("Content-Transfer-Encoding: 8bit\r\n\r\n");
    text += QStringLiteral("Ondrelo... SMTP: Okay !\r\n");
    mail.raw = text.toUtf8();
    return mail;
}

bool ConnectionWarning(int row, const QString& port) { return row < 0 || !AddressRules::PortValid(port); }

bool SystemAddressWarning(const QString& address, const QStringList& otherAddresses) {
    return AddressRules::Invalid(address, false, otherAddresses);
}

QString CountCaption(int count, const QString& none, const QString& done, const QString& one,
                     const QString& many, const QString& closing) {
    if (count == 0) return none;
    return done + QStringLiteral(" (") + QString::number(count) + u' ' + (count == 1 ? one : many) + closing;
}
}  // namespace MailServerRules
