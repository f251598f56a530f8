#pragma once
// The check of a list of links behind the hyperlink validator: completes missing
// schemes, then requests the headers of every distinct link, one request at a time -
// the plain links first, then the secure ones, each group in ascending order - and
// keeps one result per link. The requests are asynchronous on the GUI thread; nothing
// here touches a window. The window learns of the end from "Status" in Communication
// (absent while the check runs, 1 when all results are in), as with the program's
// other background tasks.
#include "contenttools/HeaderCheck.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <utility>

class LinkVerification : public QObject {
    Q_OBJECT
public:
    explicit LinkVerification(QObject* parent = nullptr);
    ~LinkVerification() override { Kill(); }

    // Starts a check of the given links (cleaned up already). A check that still runs
    // is stopped first; Communication and Repository start empty. With no link the
    // check ends at once.
    void Run(const QStringList& links);
    // Stops the check at once: the pending request is aborted and "Status" is never set.
    void Kill();
    bool IsRunning() const { return m_running; }

    // The links as they are requested: schemes completed, plain then secure, each
    // group sorted, every link once.
    QStringList MyHyperlinks;
    // Thread to window: "Status" 1 once the check has ended.
    QVariantMap Communication;
    // One entry per link, in the order requested: the link, and the display text, a
    // TAB and the verdict word ("Okay (200)\tTRUE").
    QList<std::pair<QString, QString>> Repository;

    // The links in request order, as Run would request them.
    static QStringList RequestOrder(const QStringList& links);

Q_SIGNALS:
    // The check has ended with every result in Repository (not emitted after Kill).
    void Finished();

private:
    void RequestNext();
    void Record(const QString& link, const HeaderCheck::Outcome& outcome);

    QNetworkAccessManager m_network;
    QPointer<HeaderRequest> m_request;
    qsizetype m_next = 0;
    bool m_running = false;
};
