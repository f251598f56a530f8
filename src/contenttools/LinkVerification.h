#pragma once
// The check of a list of links behind the hyperlink validators: completes missing
// schemes, then requests the headers of every distinct link - the plain links first,
// then the secure ones, each group in ascending order - and keeps one result per link.
// By default one request at a time; Options allow several at once and the refusal of
// links of other schemes. A secure link without a valid answer always gets one more
// attempt, whose outcome is the one kept: every validator follows that rule. The requests are asynchronous on the GUI thread; nothing
// here touches a window. The window learns of the end from the check's Progress
// (Waiting while the check runs, LinksChecked when all results are in), as with the
// program's other background tasks.
#include "contenttools/HeaderCheck.h"
#include "contenttools/LinkCheckProgress.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <utility>

class LinkVerification : public QObject {
    Q_OBJECT
public:
    struct Options {
        int parallel = 1;              // requests under way at the same time
        bool refuseOtherSchemes = false;  // "ftp://…", "mailto:…": not requested, an error without code
        int timeoutMs = HeaderCheck::kTimeoutMs;  // per request
    };

    explicit LinkVerification(QObject* parent = nullptr);
    explicit LinkVerification(const Options& options, QObject* parent = nullptr);
    ~LinkVerification() override { Kill(); }

    // Starts a check of the given links (cleaned up already). A check that still runs
    // is stopped first; Progress and Repository start afresh. With no link the
    // check ends at once.
    void Run(const QStringList& links);
    // Stops the check at once: the pending request is aborted and the state stays Waiting.
    void Kill();
    bool IsRunning() const { return m_running; }

    // The links as they are requested: schemes completed, plain then secure, each
    // group sorted, every link once.
    QStringList MyHyperlinks;
    // Check to window: LinksChecked once the check has ended.
    LinkCheckProgress Progress;
    // One entry per link, in the order requested: the link, and the display text, a
    // TAB and the verdict word ("Okay (200)\tTRUE").
    QList<std::pair<QString, QString>> Repository;

    // The links in request order, as Run would request them. Links of other schemes
    // are kept unchanged among the plain ones when keepOtherSchemes is set.
    static QStringList RequestOrder(const QStringList& links, bool keepOtherSchemes = false);

Q_SIGNALS:
    // The check has ended with every result in Repository (not emitted after Kill).
    void Finished();

private:
    void Pump();
    void Start(qsizetype index, int attempt);
    void Answered(HeaderRequest* request, qsizetype index, int attempt, const HeaderCheck::Outcome& outcome);
    void Record(qsizetype index, const HeaderCheck::Outcome& outcome);
    void FinishWhenDone();

    Options m_options;
    QNetworkAccessManager m_network;
    QList<QPointer<HeaderRequest>> m_active;
    QList<std::pair<qsizetype, int>> m_queue;  // link index, attempt (1 or 2)
    QStringList m_results;                      // per link index; empty until known
    bool m_running = false;
};
