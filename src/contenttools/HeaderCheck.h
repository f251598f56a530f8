#pragma once
// The header check of one web address: a HEAD request over HTTP or HTTPS that says
// whether the address answers, and how. Shared by the hyperlink validator and the
// address check of the insert dialogs.
//
// Verdicts: every 2xx and 3xx answer is valid (a redirection is not followed), a 4xx
// or 5xx answer (and any other status) is an error, and no answer - 10 seconds
// without progress, an unknown or unreachable host, a refused connection, a failed
// TLS handshake - is a time-out. HTTPS uses the program's verifying TLS settings (TLS
// 1.2 or newer, certificate and host name checked). A request asks once; whether a
// link gets a second attempt is the caller's (LinkVerification) choice.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

namespace HeaderCheck {
enum class Verdict { Valid, Error, Timeout };

struct Outcome {
    Verdict verdict = Verdict::Timeout;
    int statusCode = 0;  // 0 without an answer
};

// An address that does not begin with "http://" or "https://" (in any letter case)
// gets "http://" in front; every other address is kept as it is.
QString CompleteScheme(const QString& address);
// True for an address that begins with "https://" in any letter case.
bool IsSecure(const QString& address);
// True for an address that names a scheme other than http and https ("ftp://…",
// "mailto:…"): completing it would request "http://ftp://…". A host followed by a port
// ("localhost:8080/x") names none.
bool HasOtherScheme(const QString& address);

// The verdict of an answer's status code; 0 (no answer) is a time-out.
Outcome Classify(int statusCode);
// "TRUE", "FALSE" or "TIMEOUT": the words the result list keys its colours on.
QString VerdictWord(Verdict verdict);
// What the result list shows: "Okay (200)", "Error (404)" or "Timeout", localized; an
// error without an answer (a link that was not requested) is "Error" alone.
QString DisplayText(const Outcome& outcome);

constexpr int kTimeoutMs = 10000;
}  // namespace HeaderCheck

// One HEAD request, asynchronous on the GUI thread. Finished is emitted once, unless
// the request was aborted first.
class HeaderRequest : public QObject {
    Q_OBJECT
public:
    // timeoutMs: how long the request may go without progress before it counts as no answer.
    HeaderRequest(QNetworkAccessManager* network, const QString& address, QObject* parent = nullptr,
                  int timeoutMs = HeaderCheck::kTimeoutMs);
    ~HeaderRequest() override;

    // Sends the request (the address as given: complete its scheme first).
    void Start();
    // Stops the request at once; Finished is not emitted.
    void Abort();
    bool IsRunning() const { return m_reply != nullptr; }
    QString Address() const { return m_address; }

Q_SIGNALS:
    void Finished(HeaderCheck::Outcome outcome);

private:
    void Done();

    QNetworkAccessManager* m_network;
    QString m_address;
    int m_timeoutMs;
    QPointer<QNetworkReply> m_reply;
};
