#pragma once
// A recipient's message as the send and the self-service replies build it: what its
// placeholders take from the open databases is read here, and the mail layer builds the
// message from it (BuildPersonalMessage), reading no file itself.
#include "mail/MessageBuilding.h"

// Reads into data what its texts name (data.used) for recipient: the profile (by exact
// address first, then ignoring letter case), the lists where a summary or a list value
// is named, the default language's row without a profile, and the profile's language's
// IllogicalActionMessage where the command errors are named and commandError is empty.
// False when a query failed: the values would be incomplete and must not be used.
bool ReadRecipientData(const QString& recipient, const QString& commandError, RecipientData& data);

// BuildPersonalMessage with the recipient's data read first (none for a preview). A failed
// read gives a null message whose ErrorText() tells why.
OutgoingMessage BuildEmailMessage(const QString& recipient, const QString& subject, const QString& bodyText,
                                  const QString& bodyHtml, bool preview, const QString& couponCode = QString(),
                                  const QString& listLabel = QString(), const MailAttachments& attachments = {},
                                  const QString& commandError = QString());
