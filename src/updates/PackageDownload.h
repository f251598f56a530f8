#pragma once
// The verified download of a release package. The published SHA-256 digest is fetched
// first; the package then streams into "<file>.part" in the target folder and replaces
// "<file>" only when the reply was 200, complete (the announced length, when there is
// one) and matches the digest. Any failure, a stall, Cancel or the engine's destruction
// aborts the transfer and removes the part file; an existing package file is untouched
// until the new one is verified. Progress, completion and failure come as signals; each
// outcome is logged once.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkReply;

class PackageDownload : public QObject {
    Q_OBJECT
public:
    // What ended a failed download, for the words the window shows.
    enum class FailureKind {
        None,
        Network,   // no connection, or the transfer broke off
        Checksum,  // the package arrived but did not match its published digest
        NoChecksum,  // no digest is published for the package: it is not fetched unchecked
        Other,     // the server's answer, a refused address, the local folder, Cancel
    };

    explicit PackageDownload(QObject* parent = nullptr);
    ~PackageDownload() override;

    // Starts the download of downloadFile (a plain file name) from the release server
    // into folder (created when missing).
    void Start(const QString& downloadFile, const QString& folder);
    // Aborts a running download; emits Failed with the cause "cancelled".
    void Cancel();
    bool IsRunning() const { return m_running; }
    // The kind of the last failure (None while running and after success).
    FailureKind LastFailure() const { return m_failure; }
    // Why the last network failure happened (ConnectionFailures' words); empty otherwise.
    QString LastNetworkCause() const { return m_networkCause; }

    QString TargetPath() const { return m_target; }
    QString PartPath() const { return m_target + QStringLiteral(".part"); }

    // The longest wait without data (60 s); tests shorten it.
    static int& StallTimeoutMs();

Q_SIGNALS:
    // Bytes received so far and the announced total (-1 when none was announced).
    void Progress(qint64 received, qint64 total);
    void Completed(const QString& path);
    void Failed(const QString& cause);

private:
    QNetworkReply* Get(const QUrl& address);
    void DigestFinished();
    void PackageData();
    void PackageFinished();
    void Fail(const QString& cause, FailureKind kind = FailureKind::Other);
    void FailOnNetwork(const QNetworkReply& reply);
    void Abort();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    QFile m_part;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QString m_downloadFile;
    QString m_target;
    QByteArray m_expectedDigest;
    qint64 m_received = 0;
    bool m_running = false;
    bool m_writeFailed = false;
    FailureKind m_failure = FailureKind::None;
    QString m_networkCause;
    QElapsedTimer m_requestTime;
};
