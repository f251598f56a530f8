#include "contenttools/LinkVerification.h"

#include <algorithm>

LinkVerification::LinkVerification(QObject* parent) : QObject(parent) {}

QStringList LinkVerification::RequestOrder(const QStringList& links) {
    QStringList plain, secure;
    for (const QString& link : links) {
        const QString complete = HeaderCheck::CompleteScheme(link);
        (HeaderCheck::IsSecure(complete) ? secure : plain) << complete;
    }
    std::sort(plain.begin(), plain.end());
    std::sort(secure.begin(), secure.end());
    plain.removeDuplicates();
    secure.removeDuplicates();
    return plain + secure;
}

void LinkVerification::Run(const QStringList& links) {
    Kill();
    Communication.clear();
    Repository.clear();
    MyHyperlinks = RequestOrder(links);
    m_next = 0;
    m_running = true;
    RequestNext();
}

void LinkVerification::Kill() {
    m_running = false;
    if (m_request) {
        m_request->Abort();
        m_request->deleteLater();
        m_request = nullptr;
    }
}

void LinkVerification::RequestNext() {
    if (!m_running) return;
    if (m_next >= MyHyperlinks.size()) {
        m_running = false;
        Communication.insert(QStringLiteral("Status"), 1);
        Q_EMIT Finished();
        return;
    }
    const QString link = MyHyperlinks.at(m_next++);
    m_request = new HeaderRequest(&m_network, link, this);
    connect(m_request, &HeaderRequest::Finished, this, [this, link](HeaderCheck::Outcome outcome) {
        if (m_request) m_request->deleteLater();
        m_request = nullptr;
        Record(link, outcome);
        RequestNext();
    });
    m_request->Start();
}

void LinkVerification::Record(const QString& link, const HeaderCheck::Outcome& outcome) {
    const QString value = HeaderCheck::DisplayText(outcome) + u'\t' + HeaderCheck::VerdictWord(outcome.verdict);
    for (auto& entry : Repository) {
        if (entry.first == link) {
            entry.second = value;
            return;
        }
    }
    Repository.append({link, value});
}
