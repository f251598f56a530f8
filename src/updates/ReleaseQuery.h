#pragma once
// One release query: stamps the search date, checks the network, reads the product page
// without blocking and reports an UpdateCheckResult once the outcome is known. Made by
// MyIdentity::UpdatesCheck; the object deletes itself after Finished.
#include "settings/AppState.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

class ReleaseQuery : public QObject {
    Q_OBJECT
public:
    explicit ReleaseQuery(QObject* parent = nullptr);

    // Runs the network check and sends the request; the outcome arrives by Finished,
    // never before Start returns.
    void Start();
    bool IsRunning() const { return m_running; }

    // The longest wait without progress (45 s); tests shorten it.
    static int& TransferTimeoutMs();

Q_SIGNALS:
    void Finished(const QVariantMap& result);

private:
    void ReplyFinished();
    // cause: why the server gave no release, in the words of ConnectionFailures (empty
    // when nothing more than the message is known); kept under "ErrorCause".
    void Finish(const QString& error, const QString& type, const QString& message,
                const QString& cause = QString());

    Dictionary m_result;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_running = false;
    QUrl m_refusedRedirect;
    QElapsedTimer m_started;
};
