/*
 * Builds the recipients of one archived mailing in layers: the address columns give each a state,
 * coupon codes are appended to it, and reasons are kept beside it. Entries hold their order in a
 * list while a lower-case index finds them; nothing is ever removed, so stored positions stay
 * valid. Read gathers the rows from the database and applies the layers in that order, stopping at
 * the first statement that fails.
 */
#include "archivewindows/DeliveryRecipients.h"

#include "storage/ArchiveNotSent.h"
#include "storage/ArchiveRecipientNotes.h"
#include "texts/Say1.h"
#include "values/ValueForms.h"

void DeliveryRecipients::Set(const QString& address, const QString& value) {
    // The value is replaced whole, so a coupon code already appended to it goes as well.
    if (QString* present = Find(address)) {
        *present = value;
        return;
    }
    // Has to come before the append: the size is then the position the new entry will take, 0 for
    // the first.
    m_index.insert(address.toLower(), int(m_entries.size()));
    m_entries.append({address, value});
}

// The pointer reaches into the list, so it must not be kept across a Set, which may append and
// move the entries.
QString* DeliveryRecipients::Find(const QString& address) {
    const auto it = m_index.constFind(address.toLower());
    return it == m_index.constEnd() ? nullptr : &m_entries[*it].second;
}

DeliveryRecipients DeliveryRecipients::FromColumns(const QString& success, const QString& pending,
                                                   const QString& failed,
                                                   const QList<std::pair<QString, QString>>& coupons,
                                                   const QString& okay, const QString& pendingWord,
                                                   const QString& error) {
    DeliveryRecipients map;
    // Every address counts, also the last one of a column without a closing "|".
    for (const auto& [column, word] : {std::pair{success, okay}, {pending, pendingWord}, {failed, error}})
        for (const QString& address : ValueForms::ParseAddressList(column)) map.Set(address, word);
    // Several codes of one recipient line up behind the state, as "Okay<TAB>A<TAB>B"; Fields then
    // returns only A.
    for (const auto& [recipient, code] : coupons)
        if (QString* value = map.Find(recipient)) *value += u'\t' + code;
    return map;
}

std::pair<QString, QString> DeliveryRecipients::Fields(const QString& value) {
    const QStringList parts = value.split(u'\t');
    // value() gives an empty string past the end, so a state without a tab is fine.
    return {parts.value(0), parts.value(1)};
}

QString DeliveryRecipients::ReasonOf(const QString& address) const { return m_reasons.value(address.toLower()); }

void DeliveryRecipients::SetNotSent(const QList<std::pair<QString, QString>>& notSent) {
    for (const auto& [address, word] : notSent) {
        // Replaces state and code together, and adds an address that none of the columns held.
        Set(address, NotSent());
        // Overwrites a refusal reply stored earlier for the same address.
        m_reasons.insert(address.toLower(), ShownReason(word));
    }
}

void DeliveryRecipients::SetRefusals(const QList<std::pair<QString, QString>>& replies, const QString& error) {
    for (const auto& [address, reply] : replies)
        if (const QString* value = Find(address); value && Fields(*value).first == error)
            m_reasons.insert(address.toLower(), ShownReply(address, reply));
}

QString DeliveryRecipients::ShownReply(const QString& address, const QString& reply) {
    // Servers often quote the address ("550 5.1.1 <a@x.org>: Recipient address rejected"),
    // which stands beside the reason already: the words after it are what tells why.
    const QString quoted = u'<' + address + u'>';
    const qsizetype at = reply.indexOf(quoted, 0, Qt::CaseInsensitive);
    if (at < 0) return reply;
    qsizetype after = at + quoted.size();
    if (reply.mid(after).startsWith(u':')) ++after;
    while (after < reply.size() && reply.at(after) == u' ') ++after;
    QString shown = reply.left(at) + reply.mid(after);
    // A reply that was nothing but the address is shown whole rather than blank.
    return shown.trimmed().isEmpty() ? reply : shown.trimmed();
}

QString DeliveryRecipients::ShownReason(const QString& word) {
    const std::optional<ArchiveNotSent::Reason> reason = ArchiveNotSent::ReasonOf(word);
    if (!reason) return word;  // a word of a later version: as stored
    // Without a default label the compiler can warn about a reason that has no text here; such a
    // reason falls through to the stored word.
    switch (*reason) {
    case ArchiveNotSent::Reason::ProfileDeleted: return ReasonProfileDeleted();
    case ArchiveNotSent::Reason::ProfileBlocked: return ReasonProfileBlocked();
    case ArchiveNotSent::Reason::ProfileDisabled: return ReasonProfileDisabled();
    case ArchiveNotSent::Reason::NotSubscribed: return ReasonNotSubscribed();
    case ArchiveNotSent::Reason::ListDeleted: return ReasonListDeleted();
    }
    return word;
}

namespace DeliveryReport {
bool Read(Database& db, const QString& identifier, DeliveryReportData& out, QString* error) {
    bool ok = false;
    const auto rows = db.Select(
        QStringLiteral("SELECT MailingOrigin, MailsTotal, MailsSent, MailingStatus, RecipientsPending, "
                       "RecipientsSuccess, RecipientsFailed FROM Archive WHERE Identifier = ?"),
        {identifier}, &ok);
    // A statement that worked but found no row leaves no database error, so that case needs its
    // own text.
    if (!ok || rows.isEmpty()) {
        if (error) *error = ok ? QStringLiteral("no archived mailing with the given key") : db.ErrorMessage();
        return false;
    }
    // The row order decides which code comes first, and with it the one Fields returns.
    const auto extras = db.Select(
        QStringLiteral("SELECT Recipient, CouponCode FROM Extras WHERE MailingIDTag = ? ORDER BY rowid"), {identifier},
        &ok);
    if (!ok) {
        if (error) *error = db.ErrorMessage();
        return false;
    }
    QList<std::pair<QString, QString>> coupons;
    for (const DatabaseRow& extra : extras)
        coupons.append({extra.Text(QStringLiteral("Recipient")), extra.Text(QStringLiteral("CouponCode"))});
    const DatabaseRow& row = rows.first();
    // Filled before the notes are read, so after a later failure out holds recipients without
    // reasons.
    out.recipients = DeliveryRecipients::FromColumns(
        row.Text(QStringLiteral("RecipientsSuccess")), row.Text(QStringLiteral("RecipientsPending")),
        row.Text(QStringLiteral("RecipientsFailed")), coupons, Say1::Okay(), Say1::Pending(), Say1::Error());
    const QList<std::pair<QString, QString>> notSent = ArchiveNotSent::Read(db, identifier, &ok);
    // Skipped when the read before it failed, so that ok stays false and the first error is the
    // one reported.
    const QList<std::pair<QString, QString>> refusals =
        ok ? ArchiveRecipientNotes::Read(db, ArchiveRecipientNotes::kRefused, identifier, &ok)
           : QList<std::pair<QString, QString>>();
    if (!ok) {
        if (error) *error = db.ErrorMessage();
        return false;
    }
    out.recipients.SetRefusals(refusals, Say1::Error());
    out.recipients.SetNotSent(notSent);
    // Counted from the row's own columns and the number of not-sent rows, not from the merged
    // entries.
    out.counts = TextComposition::CountsOfRow(row.Text(QStringLiteral("MailsTotal")), row.Text(QStringLiteral("MailsSent")),
                                              row.Text(QStringLiteral("RecipientsSuccess")),
                                              row.Text(QStringLiteral("RecipientsFailed")), notSent.size());
    out.mailingStatus = row.Text(QStringLiteral("MailingStatus"));
    out.mailingOrigin = row.Text(QStringLiteral("MailingOrigin"));
    return true;
}
}  // namespace DeliveryReport
