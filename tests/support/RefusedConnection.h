#pragma once
// A mail socket that counts as connected for a moment: pointed at a loopback port where
// nothing listens, with one message queued, so that SendMail() connects and the
// connection is then refused (Error) within the time-outs.
#include "transport/SmtpSocket.h"

inline void PrepareRefusedConnection(SmtpSocket* socket) {
    socket->SetAddress(QStringLiteral("127.0.0.1"));
    socket->SetPort(1);
    socket->SetTimeouts(3000, 3000);
    socket->SetAuthentication(MailTransport::SmtpAuthentication::None);
    MailEnvelope message;
    message.identifier = QStringLiteral("1");
    message.sender = QStringLiteral("admin@example.org");
    message.recipients = {QStringLiteral("someone@example.org")};
    message.raw = "Subject: test\n\nHello\n";
    socket->AppendMessage(message);
}
