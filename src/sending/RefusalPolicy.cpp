#include "sending/RefusalPolicy.h"

#include "transport/ConnectionFailures.h"
#include "transport/SmtpAddresses.h"

#include <QChar>

#include <utility>

namespace {
// This many refusals alike at the start of a connection concern the session, whatever
// their answer says: different mailboxes are rarely refused in the same words.
constexpr int kSameRefusalsOfSession = 3;
}  // namespace

void RefusalPolicy::Reset() {
    m_waiting.clear();
    m_connectionDecided = false;
    m_acceptedDomains.clear();
    m_relaying.clear();
}

QList<RefusalPolicy::Refusal> RefusalPolicy::ConnectionEstablished() {
    QList<Refusal> decided = Decide();
    m_connectionDecided = false;
    return decided;
}

QList<RefusalPolicy::Refusal> RefusalPolicy::Decide() {
    m_connectionDecided = true;
    return std::exchange(m_waiting, {});
}

RefusalPolicy::Verdict RefusalPolicy::Refused(const Refusal& refusal) {
    Verdict verdict;
    const SmtpRefusals::Subject subject = SubjectOf(refusal.recipient, refusal.code, refusal.text);
    if (subject == SmtpRefusals::Subject::Relaying) {
        if (m_acceptedDomains.contains(SmtpRefusals::DomainOf(refusal.recipient))) return verdict;
        m_relaying.append(refusal);
        if (m_relaying.size() >= kSameRefusalsOfSession) verdict.pauseCause = PauseForRelaying();
        verdict.waits = true;
        return verdict;
    }
    if (m_connectionDecided || subject != SmtpRefusals::Subject::Unclear ||
        (!m_waiting.isEmpty() && (m_waiting.first().code != refusal.code || m_waiting.first().text != refusal.text))) {
        verdict.decided = Decide();
        return verdict;
    }
    m_waiting.append(refusal);
    if (m_waiting.size() >= kSameRefusalsOfSession) {
        // The same words for every recipient so far: the connection is refused, not they.
        m_waiting.clear();
        verdict.pauseCause = ConnectionFailures::SameRefusals(kSameRefusalsOfSession, refusal.code, OneLine(refusal.text));
    }
    verdict.waits = true;
    return verdict;
}

QList<RefusalPolicy::Refusal> RefusalPolicy::Delivered(const QString& recipient) {
    const QString domain = SmtpRefusals::DomainOf(recipient);
    m_acceptedDomains.insert(domain);
    QList<Refusal> decided;
    for (qsizetype i = m_relaying.size() - 1; i >= 0; --i)
        if (SmtpRefusals::DomainOf(m_relaying.at(i).recipient) == domain) decided.prepend(m_relaying.takeAt(i));
    return decided;
}

RefusalPolicy::Verdict RefusalPolicy::AllSent() {
    Verdict verdict;
    verdict.decided = Decide();
    if (!m_relaying.isEmpty()) verdict.pauseCause = PauseForRelaying();
    return verdict;
}

void RefusalPolicy::ConnectionLost() {
    m_waiting.clear();
    m_relaying.clear();
}

QString RefusalPolicy::PauseForRelaying() {
    const Refusal first = m_relaying.first();
    m_relaying.clear();
    return ConnectionFailures::RelayRefused(first.recipient, first.code, OneLine(first.text));
}

SmtpRefusals::Subject RefusalPolicy::SubjectOf(const QString& recipient, int code, const QString& text) {
    // A mailbox that can only go as UTF-8 is refused for itself by a server without SMTPUTF8.
    return SmtpRefusals::OfRecipientRefusal(code, text, SmtpAddresses::NeedsUtf8(recipient));
}

QString RefusalPolicy::OneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString RefusalPolicy::Reply(int code, const QString& text) {
    // Its code and its text on one line ("550 5.1.1 <a@x.org>: Recipient address
    // rejected"), the transport's own words alone when no server answered (code -1); a
    // reply of several lines ends after a few hundred characters.
    constexpr qsizetype kLongest = 300;
    QString reply = (code > 0 ? QString::number(code) + u' ' : QString()) + OneLine(text).trimmed();
    if (reply.size() > kLongest) reply = reply.left(kLongest - 1) + QChar(0x2026);
    return reply.trimmed();
}
