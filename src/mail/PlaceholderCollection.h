#pragma once
// The values of every placeholder for one recipient, one mailing list and one coupon
// code, from the settings and what the caller read of the databases for the recipient.
#include "mail/Placeholders.h"
#include "database/DatabaseRows.h"

#include <QHash>

#include <optional>

// The groups of costly values (PlaceholdersUsedIn): the command links are bits 0 to 4.
inline constexpr unsigned kUsesProfileSummary = 1u << 5;  // BasicProfileText, BasicProfileHTML
inline constexpr unsigned kUsesCommandErrors = 1u << 6;
inline constexpr unsigned kUsesListValues = (1u << 7) | (1u << 8);  // ListLabel, ListDescription
inline constexpr unsigned kAllPlaceholders = 0x1ff;

struct PlaceholderList {
    QString label;
    QString description;
    bool internal = false;
};

// What the values take from the databases for one recipient, read by the message's
// builder's caller (sending/RecipientMessage): the mail layer reads no file.
struct RecipientData {
    unsigned used = kAllPlaceholders;  // the costly values the texts name, read for these
    std::optional<DatabaseRow> profile;  // none: no profile has the address
    QHash<QString, PlaceholderList> lists;  // by label; read where a summary or list value is used
    // Without a profile: the default language's row.
    QString defaultLanguage, noProfileFoundMessage, defaultIllogicalAction;
    // With a profile: its language's IllogicalActionMessage, where the command errors are used.
    QString illogicalAction;
};

// Builds the values of all 41 tokens (every token always gets an entry, so no token of
// the vocabulary reaches a subscriber unreplaced):
// - preview: every value is the token followed by the localized word "Okay"; data is
//   not looked at;
// - otherwise: dates and times of the moment of the call, the two system addresses,
//   the coupon code, the recipient's profile, the profile summaries, the list's label
//   and description, the self-service command links and subjects, and the command error
//   text: the given commandError when not empty, else the IllogicalActionMessage of the
//   recipient's language.
// used: the costly values are made only when named; the others get the empty text, as a
// message whose texts do not name them never shows them.
PlaceholderValues CollectPlaceholderValues(bool preview, const QString& recipient, const QString& listLabel,
                                           const QString& couponCode, const QString& commandError,
                                           const RecipientData& data, unsigned used = kAllPlaceholders);

// The costly values a text names: the command links (RemoveFromList, ShowProfile,
// DeleteProfile, OptInConfirm, OptOutConfirm: bits 0 to 4, link or subject token)
// and the kUses… groups above. Tokens are recognised in any letter case.
unsigned PlaceholdersUsedIn(const QString& text);
// Those of a message's three texts; a mailing's are worked out once per thread.
unsigned PlaceholdersUsedIn(const QString& subject, const QString& bodyText, const QString& bodyHtml);

// The subject of a self-service command mail: "#!" and the Base64 text (one line) of
// the command text's UTF-8 bytes.
QString CommandMailSubject(const QString& commandText);
// A mailto: link to the self-service mailbox that opens a mail with that subject. The
// address and the subject are percent-encoded so that mail programs keep "#", "+",
// "/" and "="; decoded, the subject is exactly CommandMailSubject(commandText).
QString CommandMailLink(const QString& mailbox, const QString& commandText);
