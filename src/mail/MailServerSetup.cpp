#include "mail/MailServerSetup.h"

#include "transport/MailTransport.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "settings/Settings.h"

namespace MailServerSetup {
namespace {
// A row that names no choice reads as the setting's default, as the preferences show it.
int RowOf(const QVariantMap& values, const NumberSetting& setting) {
    return int(Settings::NumberOf(values.value(setting.key), setting));
}

// No port (0) where the text names none: the socket refuses it as a setting.
int PortOf(const QVariantMap& values, const QString& key) {
    return int(Settings::NumberOf(values.value(key), MailTransport::kLowestPort, MailTransport::kHighestPort, 0));
}

void ApplyProtocol(MailServerSettings& socket, int variant) {
    if (variant < 0) return;
    socket.SetSecure(variant > 0);
    if (variant > 0) socket.SetSslConnectionType(variant);
}
}  // namespace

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
    case 2: return MailTransport::SslNegotiated;
    case 3: return MailTransport::Tls10;
    case 4: return MailTransport::Tls11;
    case 5: return MailTransport::Tls12;
    default: return -1;
    }
}

Smtp SmtpFrom(const QVariantMap& values) {
    Smtp setup;
    setup.host = values.value(SettingKey::SMTPServerAddress).toString();
    setup.port = PortOf(values, SettingKey::SMTPPort);
    setup.protocol = SmtpProtocolFor(RowOf(values, DeclaredSetting::SMTPConnectionMethod));
    const int mode = RowOf(values, DeclaredSetting::SMTPAuthenticationType);
    if (mode == MailTransport::StartTls || mode == MailTransport::SslTls) setup.connectionMode = mode;
    setup.userName = values.value(SettingKey::SMTPUserName).toString();
    setup.password = values.value(SettingKey::SMTPPassword).toString();
    return setup;
}

Pop3 Pop3From(const QVariantMap& values) {
    Pop3 setup;
    setup.host = values.value(SettingKey::POPServerAddress).toString();
    setup.port = PortOf(values, SettingKey::POPPort);
    setup.protocol = PopProtocolFor(RowOf(values, DeclaredSetting::POPConnectionMethod));
    const int login = RowOf(values, DeclaredSetting::POPAuthenticationType);
    if (login == 0 || login == 1) setup.apop = login;
    setup.userName = values.value(SettingKey::POPUserName).toString();
    setup.password = values.value(SettingKey::POPPassword).toString();
    return setup;
}

bool LoginWithheld(const Smtp& setup) {
    return setup.protocol <= 0 && !setup.userName.isEmpty() && !MailTransport::IsLoopbackHost(setup.host);
}

bool Apply(SmtpSocket& socket, const Smtp& setup, UnencryptedLogin login) {
    socket.SetAddress(setup.host);
    ApplyProtocol(socket, setup.protocol);
    if (setup.connectionMode >= 0) socket.SetConnectionMode(setup.connectionMode);
    socket.SetPort(setup.port);
    const bool withheld = login == UnencryptedLogin::Withheld && LoginWithheld(setup);
    socket.SetUsername(withheld ? QString() : setup.userName);
    socket.SetPassword(withheld ? QString() : setup.password);
    return withheld;
}

void Apply(Pop3Socket& socket, const Pop3& setup) {
    socket.SetAddress(setup.host);
    ApplyProtocol(socket, setup.protocol);
    socket.SetPort(setup.port);
    socket.SetUsername(setup.userName);
    if (setup.apop >= 0) socket.SetApop(setup.apop == 1);
    socket.SetPassword(setup.password);
}
}  // namespace MailServerSetup
