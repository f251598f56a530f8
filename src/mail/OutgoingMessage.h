#pragma once
// One complete outgoing mail (a GMime message underneath): what BuildEmailMessage
// returns and what the senders queue on an SMTP socket or store as a queued reply.
// Lives on the thread that built it; copies share the same message.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct _GMimeMessage;

// Prepares the mail library once per process (safe to call again).
void InitializeMailLibrary();

// A file that goes with a mailing. The Base64 text is made once, when the attachment
// is made, and shared by every message that carries it.
struct MailAttachment {
    QString name;         // file name as shown to the recipient
    QString contentType;  // "type/subtype"
    QByteArray data;      // the file's bytes
    QByteArray base64;    // the bytes in Base64, lines of 76 characters

    // contentType empty: guessed from the name ("application/octet-stream" when unknown).
    static MailAttachment Make(const QString& name, const QByteArray& data, const QString& contentType = QString());
    // Reads a file; nothing when it cannot be read.
    static std::optional<MailAttachment> FromFile(const QString& path);
};
using MailAttachments = QList<MailAttachment>;

class OutgoingMessage {
public:
    OutgoingMessage() = default;
    // Takes a reference of its own on the message.
    explicit OutgoingMessage(_GMimeMessage* message);
    // A message written in two halves: the library's message holds the top-level
    // headers only, and body is the rest of the text as it goes out (the MIME-Version
    // and content header lines, the blank line and the content, every line ending
    // with CR LF). Building a mailing's messages this way spares the library's object
    // tree and its line-end filter for the large parts.
    static OutgoingMessage WithWrittenBody(_GMimeMessage* headers, QByteArray body);
    // A null message that carries the reason why no message could be built.
    static OutgoingMessage Failure(const QString& error);
    // Reads a complete message text (a queued reply); null when it is no message.
    static OutgoingMessage Parse(const QByteArray& text);

    bool IsNull() const { return !m_message; }
    QString ErrorText() const { return m_error; }

    // The From header as written ("Name <address>" or the address) and its bare address.
    QString Sender() const;
    QString SenderAddress() const;
    // Bare addresses of To and Cc: the envelope recipients.
    QStringList Recipients() const;
    QStringList ToAddresses() const;
    QStringList CopyAddresses() const;
    void AddCopyRecipient(const QString& address);

    QString Subject() const;                       // decoded
    QString Header(const QString& name) const;     // first header of that name, decoded; empty when none
    QStringList HeaderNames() const;               // top-level header names in order
    QString MailerIDTag() const { return Header(QStringLiteral("X-MailerIDTag")); }

    // The complete message text, every line ending with CR LF.
    QByteArray ToBytes() const;

    // The whole message as the library's object (read back from the text for a message
    // with a written body).
    _GMimeMessage* Native() const;

private:
    std::shared_ptr<_GMimeMessage> m_message;
    std::shared_ptr<const QByteArray> m_body;
    // The message read back from its text, made on the first call of Native() and
    // shared by the copies; dropped when the headers change.
    std::shared_ptr<std::shared_ptr<_GMimeMessage>> m_whole;
    QString m_error;
};
