#pragma once
// The recipients of an archived mailing as the delivery report shows them: one entry
// per address, in the order in which the addresses were first found, each with its
// state word and the coupon codes drawn for it ("Okay<TAB>code"); a recipient that a
// resume did not send to has the state word NotSent() and no code. Beside the entries,
// the reason of a recipient not sent ("profile blocked") or refused (the server's reply).
// No window code.
#include "database/Database.h"
#include "platform/Localized.h"
#include "texts/TextComposition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class DeliveryRecipients {
public:
    // Sets the value of an address; an address already present (compared ignoring
    // letter case) keeps its place and its first spelling and gets the new value.
    void Set(const QString& address, const QString& value);
    // The value of an address (ignoring letter case), or nullptr.
    QString* Find(const QString& address);
    const QList<std::pair<QString, QString>>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    // Builds the map of one Archive row: RecipientsSuccess with okay, then
    // RecipientsPending with pending, then RecipientsFailed with error (a later column's
    // state wins), each column split at "|" with empty parts dropped; then each Extras
    // row of the mailing (in stored order) appends a tab and its code to the entry of its
    // recipient; coupons of addresses in no column are ignored.
    static DeliveryRecipients FromColumns(const QString& success, const QString& pending, const QString& failed,
                                          const QList<std::pair<QString, QString>>& coupons, const QString& okay,
                                          const QString& pendingWord, const QString& error);

    // A stored value read as exactly two fields: the state word and the coupon code
    // ("" when missing; further fields are dropped).
    static std::pair<QString, QString> Fields(const QString& value);

    // Why the recipient was not sent to or was refused ("" when there is no such word),
    // and whether any recipient has one.
    QString ReasonOf(const QString& address) const;
    bool HasReasons() const { return !m_reasons.isEmpty(); }

    // Marks the recipients a resume did not send to (address, stored reason word) with
    // the state word NotSent() and the shown reason, after the three columns.
    void SetNotSent(const QList<std::pair<QString, QString>>& notSent);
    // Gives the refused recipients (state word error) the servers' replies (address,
    // reply); a reply to a recipient not refused (delivered since) is passed over.
    void SetRefusals(const QList<std::pair<QString, QString>>& replies, const QString& error);
    // A reply as the report shows it: the recipient's own address in angle brackets, which
    // servers quote, left out ("550 5.1.1 Recipient address rejected").
    static QString ShownReply(const QString& address, const QString& reply);

    // The state of a recipient who had withdrawn when the mailing was resumed, and the
    // shown reasons (by the stored word of storage/ArchiveNotSent).
    ONDR_SAY_MEMBER(DeliveryRecipients, NotSent, "Not sent")
    ONDR_SAY_MEMBER(DeliveryRecipients, ReasonProfileDeleted, "profile deleted")
    ONDR_SAY_MEMBER(DeliveryRecipients, ReasonProfileBlocked, "profile blocked")
    ONDR_SAY_MEMBER(DeliveryRecipients, ReasonProfileDisabled, "profile disabled")
    ONDR_SAY_MEMBER(DeliveryRecipients, ReasonNotSubscribed, "no longer subscribed")
    ONDR_SAY_MEMBER(DeliveryRecipients, ReasonListDeleted, "list deleted")
    static QString ShownReason(const QString& word);

private:
    QList<std::pair<QString, QString>> m_entries;
    QHash<QString, int> m_index;      // lower-case address -> position
    QHash<QString, QString> m_reasons;  // lower-case address -> reason
};

// What the report of one archived mailing shows, read from the archive database.
struct DeliveryReportData {
    DeliveryRecipients recipients;
    TextComposition::MailingCounts counts;  // as the archive page counts them
    QString mailingStatus, mailingOrigin;
};

namespace DeliveryReport {
// Reads the Archive row and its Extras rows (the identifier bound) and builds the
// recipients with the current state words. False when the row is missing or a
// statement failed (error says why).
bool Read(Database& db, const QString& identifier, DeliveryReportData& out, QString* error);
}  // namespace DeliveryReport
