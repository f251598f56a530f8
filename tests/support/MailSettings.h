#pragma once
// The mail settings of a test that talks to the test servers on loopback: without
// encryption, with the log-in the server was started with (none by default).
#include "settings/AppState.h"

#include <QString>

inline void UseLoopbackSmtp(int port, const QString& user = QString(), const QString& password = QString()) {
    Dictionary& c = App().ConfigDetails;
    c["SMTPServerAddress"] = "127.0.0.1";
    c["SMTPPort"] = QString::number(port);
    c["SMTPConnectionMethod"] = 0;
    c["SMTPAuthenticationType"] = 0;
    c["SMTPUserName"] = user;
    c["SMTPPassword"] = password;
}

// The program's own mail account, its sender and the administrator, as the page tests use them.
inline void UseTestAddresses() {
    Dictionary& c = App().ConfigDetails;
    c["SystemMailAccountAddress"] = "news@example.org";
    c["MailFromAddress"] = "news@example.org";
    c["AdminEMailAddress"] = "admin@example.org";
}

// The system mailbox on the POP3 test server on loopback: without encryption, USER/PASS.
inline void UseLoopbackPop3(int port, const QString& user, const QString& password) {
    Dictionary& c = App().ConfigDetails;
    c["POPServerAddress"] = "127.0.0.1";
    c["POPPort"] = QString::number(port);
    c["POPUserName"] = user;
    c["POPPassword"] = password;
    c["POPConnectionMethod"] = 0;
    c["POPAuthenticationType"] = 0;
}
