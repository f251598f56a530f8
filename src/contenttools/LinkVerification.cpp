#include "contenttools/LinkVerification.h"

#include <algorithm>

LinkVerification::LinkVerification(QObject* parent) : QObject(parent) {}

LinkVerification::LinkVerification(const Options& options, QObject* parent)
    : QObject(parent), m_options(options) {
    m_options.parallel = std::max(1, m_options.parallel);
}

QStringList LinkVerification::RequestOrder(const QStringList& links, bool keepOtherSchemes) {
    QStringList plain, secure;
    for (const QString& link : links) {
        if (keepOtherSchemes && HeaderCheck::HasOtherScheme(link)) {
            plain << link;
            continue;
        }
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
    Progress = LinkCheckProgress();
    Repository.clear();
    MyHyperlinks = RequestOrder(links, m_options.refuseOtherSchemes);
    m_results = QStringList(MyHyperlinks.size(), QString());
    m_queue.clear();
    for (qsizetype i = 0; i < MyHyperlinks.size(); ++i) m_queue.append({i, 1});
    m_running = true;
    Pump();
    FinishWhenDone();
}

void LinkVerification::Kill() {
    m_running = false;
    m_queue.clear();
    const auto active = std::exchange(m_active, {});
    for (const auto& request : active) {
        if (!request) continue;
        request->Abort();
        request->deleteLater();
    }
}

void LinkVerification::Pump() {
    while (m_running && m_active.size() < m_options.parallel && !m_queue.isEmpty()) {
        const auto [index, attempt] = m_queue.takeFirst();
        const QString& link = MyHyperlinks.at(index);
        if (m_options.refuseOtherSchemes && HeaderCheck::HasOtherScheme(link)) {
            Record(index, {HeaderCheck::Verdict::Error, 0});
            continue;
        }
        Start(index, attempt);
    }
}

void LinkVerification::Start(qsizetype index, int attempt) {
    auto* request = new HeaderRequest(&m_network, MyHyperlinks.at(index), this, m_options.timeoutMs);
    m_active.append(request);
    connect(request, &HeaderRequest::Finished, this, [this, request, index, attempt](HeaderCheck::Outcome outcome) {
        Answered(request, index, attempt, outcome);
    });
    request->Start();
}

void LinkVerification::Answered(HeaderRequest* request, qsizetype index, int attempt,
                                const HeaderCheck::Outcome& outcome) {
    m_active.removeAll(request);
    request->deleteLater();
    if (!m_running) return;
    if (attempt == 1 && outcome.verdict != HeaderCheck::Verdict::Valid &&
        HeaderCheck::IsSecure(MyHyperlinks.at(index))) {
        // The second attempt goes before the links not yet begun, and is the one listed.
        m_queue.prepend({index, 2});
    } else {
        Record(index, outcome);
    }
    Pump();
    FinishWhenDone();
}

void LinkVerification::Record(qsizetype index, const HeaderCheck::Outcome& outcome) {
    m_results[index] = HeaderCheck::DisplayText(outcome) + u'\t' + HeaderCheck::VerdictWord(outcome.verdict);
}

void LinkVerification::FinishWhenDone() {
    if (!m_running || !m_queue.isEmpty() || !m_active.isEmpty()) return;
    m_running = false;
    // The results in request order, whatever order the answers came in.
    for (qsizetype i = 0; i < MyHyperlinks.size(); ++i) Repository.append({MyHyperlinks.at(i), m_results.at(i)});
    // Published last: the window reads the results only once it sees LinksChecked.
    Progress.status = EngineStatus::LinksChecked;
    Q_EMIT Finished();
}
