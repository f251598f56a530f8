#pragma once
// Builds one personalised outgoing message for one recipient.
#include "mail/OutgoingMessage.h"
#include "mail/PlaceholderCollection.h"

// Personalises subject and bodies for the recipient (typographic clean-up, conditional
// blocks in the bodies, placeholder values: CR/LF-free in the subject, HTML-escaped in
// the HTML body) and builds the message:
// - From: "MailSenderName" and "MailFromAddress" (else "SystemMailAccountAddress");
//   Reply-To: "MailReplyToAddress", else the system mailbox when a From address is set;
// - Organization, X-Priority and Importance ("MailPriority" 0 low, 2 high), Date, To,
//   Message-ID (an identifier "@" the sender's domain), X-Mailer, X-MailerIDTag (MailerIdTag:
//   the key of a queued reply), the lines of "CustomMessageHeaders"
//   ("Name=value"), Subject; non-ASCII header text as RFC 2047 encoded words; no
//   header is written with an empty value;
// - text only: text/plain; HTML only (or no body): text/html; both:
//   multipart/alternative; with attachments all of it inside multipart/mixed. Bodies
//   are UTF-8 in quoted-printable or Base64.
// The recipient's values come from data, read by the caller for data.used (nothing is
// read here). Without a list label the coupon code is not used. commandError, when not
// empty, is the value of "<.CommandErrors>". A message without a sender address (no
// "MailFromAddress" and no "SystemMailAccountAddress") gives a null message whose
// ErrorText() tells why. Custom header lines that name a header
// the system sets itself (Content-*, MIME-Version, From, To, Cc, Bcc, Subject, Date,
// Message-ID, X-MailerIDTag) are skipped with a log line. Attachment names lose their
// control characters. The subject loses CR and LF.
OutgoingMessage BuildPersonalMessage(const RecipientData& data, const QString& recipient, const QString& subject,
                                     const QString& bodyText, const QString& bodyHtml, bool preview,
                                     const QString& couponCode = QString(), const QString& listLabel = QString(),
                                     const MailAttachments& attachments = {}, const QString& commandError = QString());

// The value of "X-MailerIDTag" for a message to recipient: a new unique identifier, a
// blank and CommandToken(recipient, "Returned", identifier) (the identifier alone while
// no secret is set). Queued replies use the whole value as their Identifier.
QString MailerIdTag(const QString& recipient);

// The left part of a Message-ID (before "@domain"): digits, unique for every call.
QString NewMessageIdentifier();

// The end of the "X-Mailer" value: the maker's web-site domain.
inline constexpr const char* kMakerDomain = "velmora.example";
