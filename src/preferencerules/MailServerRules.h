#pragma once
// What the preferences window decides about the mail servers without a window: the
// usual port of each connection method, how the values a test or clean-up copied from
// the form configure a POP3 or SMTP socket, the test mail, the indicator verdicts and
// the counted result captions.
#include "transport/MailTransport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class Pop3Socket;
class SmtpSocket;

namespace MailServerRules {
// The usual port of a connection method row ("Normal" is row 0 in both lists; only the
// SMTP list has the failsafe row 2).
QString PopPortFor(int row);
QString SmtpPortFor(int row);
// Whether the port field follows a change of the connection method: it holds the usual port
// of the method chosen before, or no port at all (empty, or a text that names none). Any
// other port is one of the user's own and stays.
bool PortFollowsMethod(const QString& port, const QString& usualBefore);

// The protocol variant of a connection method row, or 0 for "Normal"; -1 for a row
// that names no method (the socket keeps its settings). Every secure row negotiates
// TLS 1.2 or newer with the certificate checked; the rows keep their stored numbers.
int PopProtocolFor(int row);
int SmtpProtocolFor(int row);
// Whether the SMTP connection mode ("STARTTLS", "SSLTLS") applies to a connection method
// row: "Normal" connects without encryption and the SSL rows with TLS from the first
// byte, whatever the mode says; a row that names no method leaves it applying.
bool SmtpConnectionModeApplies(int row);

// Configures a socket from a copied form ("POPServerAddress", "POPConnectionMethod",
// "POPPort", "POPUserName", "POPAuthenticationType", "POPPassword"; the SMTP keys
// alike, with "SMTPAuthenticationType" the connection mode). A value that names no row
// reads as the setting's default. The password is dropped from the form afterwards, so
// it lives only in the socket.
void ConfigurePop3(Pop3Socket& socket, QVariantMap& form);
void ConfigureSmtp(SmtpSocket& socket, QVariantMap& form);

// The "Message-ID" of the test mail: "<", the identifier, the sender from its first "@"
// (the whole sender when it has none), ">" (a sender ending in ">" gives one ">").
QString TestMailMessageId(const QString& identifier, const QString& sender);
// The sender of the test mail: "MailFromAddress", else "SystemMailAccountAddress".
QString TestMailSender(const QVariantMap& form);
// The test mail to "AdminEMailAddress": subject "Ondrelo", body "Ondrelo... SMTP: Okay !",
// the Message-ID above and the X-Mailer of the program.
MailEnvelope BuildTestMail(const QVariantMap& form, const QString& identifier);

// Indicator verdicts (true: red).
bool ConnectionWarning(int row, const QString& port);

// Whether the text of a field that a start needs leaves its setting missing: empty, or
// for a port ("POPPort", "SMTPPort") no port a connection can be opened to.
bool FieldMissing(const QString& key, const QString& text);
// Before the settings are saved: a port setting whose text is no port (and not empty,
// which is missing like any empty field) is put back to its stored value, or left out
// when none was stored, so that a port no connection can use is never saved.
void KeepStoredPorts(QVariantMap& settings, const QVariantMap& stored);
bool SystemAddressWarning(const QString& address, const QStringList& otherAddresses);

// "<done> (<count> <word>)<closing>" with the singular word for one; the none text for 0.
QString CountCaption(int count, const QString& none, const QString& done, const QString& one,
                     const QString& many, const QString& closing);
}  // namespace MailServerRules
