#pragma once
// The values of every placeholder for one recipient, one mailing list and one coupon
// code, read from the settings and the open databases of the application object.
#include "mail/Placeholders.h"

// Builds the values of all 41 tokens (every token always gets an entry, so no token of
// the vocabulary reaches a subscriber unreplaced):
// - preview: every value is the token followed by the localized word "Okay"; nothing
//   is read from the databases or the settings;
// - otherwise: dates and times of the moment of the call, the two system addresses,
//   the coupon code, the recipient's profile (looked up by exact address first, then
//   ignoring letter case), the profile summaries, the list's label and description,
//   the self-service command links and subjects, and the command error text: the
//   given commandError when not empty, else the IllogicalActionMessage of the
//   recipient's language.
// ok (optional) turns false when a query could not be run; the values are then
// incomplete and must not be used for a message.
// used (PlaceholdersUsedIn of the texts): the values that cost a token or a database
// read (the command links, the profile summaries, the command error text, the list's
// label and description) are made only when named; the others get the empty text, as
// a message whose texts do not name them never shows them.
inline constexpr unsigned kUsesProfileSummary = 1u << 5;  // BasicProfileText, BasicProfileHTML
inline constexpr unsigned kUsesCommandErrors = 1u << 6;
inline constexpr unsigned kUsesListValues = (1u << 7) | (1u << 8);  // ListLabel, ListDescription
inline constexpr unsigned kAllPlaceholders = 0x1ff;
PlaceholderValues CollectPlaceholderValues(bool preview, const QString& recipient, const QString& listLabel,
                                           const QString& couponCode, const QString& commandError = QString(),
                                           bool* ok = nullptr, unsigned used = kAllPlaceholders);

// The costly values a text names: the command links (RemoveFromList, ShowProfile,
// DeleteProfile, OptInConfirm, OptOutConfirm: bits 0 to 4, link or subject token)
// and the kUses… groups above. Tokens are recognised in any letter case.
unsigned PlaceholdersUsedIn(const QString& text);

// The subject of a self-service command mail: "#!" and the Base64 text (one line) of
// the command text's UTF-8 bytes.
QString CommandMailSubject(const QString& commandText);
// A mailto: link to the self-service mailbox that opens a mail with that subject. The
// address and the subject are percent-encoded so that mail programs keep "#", "+",
// "/" and "="; decoded, the subject is exactly CommandMailSubject(commandText).
QString CommandMailLink(const QString& mailbox, const QString& commandText);
