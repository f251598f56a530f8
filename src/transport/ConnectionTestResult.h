#pragma once
// What a test of a mail server, or the emptying of the system mailbox, found out, as the
// report of a failed run shows it: the server that was tried and, once the run failed,
// the code and the words of the failure. It holds nothing else of the run, so no
// password or other setting can reach the report.
#include <QString>

#include <optional>

struct ConnectionFailure {
    int code = 0;     // a MailTransport code or the server's reply code
    QString message;  // in English, as the transport or the server gave it
};

struct ConnectionTestResult {
    QString server;                            // the address tried, as the form held it
    std::optional<ConnectionFailure> failure;  // none while nothing has failed (or the cause is unknown)
};

// A connection that ended without the server's word: the transport's text for code,
// followed by its own words for the cause when it gave any.
ConnectionFailure LostConnection(int code, const QString& cause);
// A server that stayed silent past the waiting limit.
ConnectionFailure ServerTimedOut();
