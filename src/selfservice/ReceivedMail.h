#pragma once
// One mail taken from the system mailbox, as POP3 TOP delivers it (the headers and the
// first lines of the body; MIME may be cut off after the transferred lines).
#include <QByteArray>
#include <QString>

struct ReceivedMail {
    QByteArray Subject;      // the Subject header as it stands: undecoded, folding included
    QByteArray FromAddress;  // the From header as it stands
    QString BodyPlainText;   // the first text/plain part, decoded (transfer encoding, charset)
    QString BodyHTML;        // the first text/html part, decoded
    QByteArray RawText;      // the mail's text as received

    // Parses the raw text with GMime. Never fails: what cannot be read stays empty.
    static ReceivedMail FromRaw(const QByteArray& raw);
};
