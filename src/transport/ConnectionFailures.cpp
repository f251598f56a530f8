/*
 * Words a failure in English by filling a phrase's placeholders, and reads such a text back later:
 * PatternOf turns the same English phrase into a pattern, and the parts it captures go into the
 * phrase of the interface language. The finished English text is thus all that travels to a
 * window, with no separate code for the phrase. RefusalOf uses the same patterns to tell what a
 * server's refusal is about. Builders and patterns share one source of words, so both follow a
 * changed phrase.
 */
#include "transport/ConnectionFailures.h"

#include "platform/Localized.h"
#include "transport/MailTransport.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// clang-format off
namespace SayConnectionFailures {
// Within an English phrase the placeholders stand in rising order, since PatternOf numbers its
// captures by position: in "No connection to %1: %2" the first capture is %1 and the second %2. A
// phrase with them swapped would come back with its parts exchanged.
ONDR_SAY(SayConnectionFailures, Refused, "Connection refused by %1")
ONDR_SAY(SayConnectionFailures, NoConnection, "No connection to %1: %2")
ONDR_SAY(SayConnectionFailures, HostNotFound, "Host name not found: %1")
ONDR_SAY(SayConnectionFailures, TimedOut, "Time-out after %1 s (%2)")
ONDR_SAY(SayConnectionFailures, NoAnswer, "Time-out after %1 s without an answer of the server")
ONDR_SAY(SayConnectionFailures, ServerClosed, "The server closed the connection")
ONDR_SAY(SayConnectionFailures, TlsFailed, "TLS handshake failed: %1")
ONDR_SAY(SayConnectionFailures, ForeignGreeting, "The server at %1 does not speak %2; it greets with: %3")
ONDR_SAY(SayConnectionFailures, HttpStatus, "HTTP status %1 from %2")
ONDR_SAY(SayConnectionFailures, NotTls, "The server at %1 does not speak TLS")
ONDR_SAY(SayConnectionFailures, SenderRefused, "The server refused the sender %1: %2")
ONDR_SAY(SayConnectionFailures, LogInRefused, "The server refused the log-in: %1")
ONDR_SAY(SayConnectionFailures, SenderNeedsUtf8,
         "The mail server cannot take the sender %1: it takes no address with characters beyond ASCII (it does not "
         "offer SMTPUTF8)")
ONDR_SAY(SayConnectionFailures, RefusedForConnection, "The server refused mail on this connection: %1")
ONDR_SAY(SayConnectionFailures, SameRefusals, "The server refused the first %1 recipients of the connection alike: %2")
ONDR_SAY(SayConnectionFailures, RelayRefused, "The server refused to relay mail to %1: %2")
ONDR_SAY(SayConnectionFailures, TlsFirst, "The server at %1 expects TLS from the first byte (SSL/TLS), not a plain connection")
ONDR_SAY(SayConnectionFailures, UnspecificNetworkError, "Unspecific network error !")
ONDR_SAY(SayConnectionFailures, NoAddressOrPort, "No server address or an invalid port")
ONDR_SAY(SayConnectionFailures, AddressNotValid, "The server address is not valid")
ONDR_SAY(SayConnectionFailures, NotPrepared, "The connection could not be prepared")
ONDR_SAY(SayConnectionFailures, ConnectionGone, "The connection is gone")
ONDR_SAY(SayConnectionFailures, NotConnected, "Not connected")
ONDR_SAY(SayConnectionFailures, Cancelled, "Closed")
ONDR_SAY(SayConnectionFailures, IdleConnectionEnded, "The server ended the idle connection")
}  // namespace SayConnectionFailures
// clang-format on

namespace {
using Say = QString (*)(const QString&);

// The descriptions with their parts, in the order of their placeholders.
const Say kDescriptions[] = {
    &SayConnectionFailures::Refused,         &SayConnectionFailures::NoConnection, &SayConnectionFailures::HostNotFound,
    &SayConnectionFailures::TimedOut,        &SayConnectionFailures::NoAnswer,     &SayConnectionFailures::ServerClosed,
    &SayConnectionFailures::TlsFailed,
    &SayConnectionFailures::ForeignGreeting, &SayConnectionFailures::HttpStatus,
    &SayConnectionFailures::NotTls,  // after ForeignGreeting, whose start it shares
    &SayConnectionFailures::SenderRefused,   &SayConnectionFailures::LogInRefused,
    &SayConnectionFailures::SenderNeedsUtf8,
    &SayConnectionFailures::RefusedForConnection,
    &SayConnectionFailures::SameRefusals,    &SayConnectionFailures::RelayRefused,
    &SayConnectionFailures::TlsFirst,
    &SayConnectionFailures::NoAddressOrPort, &SayConnectionFailures::AddressNotValid,
    &SayConnectionFailures::NotPrepared,     &SayConnectionFailures::ConnectionGone,
    &SayConnectionFailures::NotConnected,    &SayConnectionFailures::Cancelled,
    &SayConnectionFailures::IdleConnectionEnded,
};

// The words of logs and dictionaries; asked for in English, a text needs no look-up, so
// the transport threads may ask too.
QString English(Say text) { return text(QStringLiteral("en")); }

// A description's English as a pattern of the whole text, each placeholder a part.
QRegularExpression PatternOf(Say text) {
    // Escaping comes first, so that brackets and dots of a phrase are matched as themselves. It
    // also puts a backslash before the percent sign of "%1", which is why the placeholder pattern
    // looks for one.
    QString pattern = QRegularExpression::escape(English(text));
    static const QRegularExpression placeholder(QStringLiteral("\\\\%[1-9]"));
    // Each part takes as little as it can: in "No connection to h:25: reset: by peer" the first
    // part ends before the first colon followed by a space, giving "h:25" and "reset: by peer".
    pattern.replace(placeholder, QStringLiteral("(.*?)"));
    // The anchors demand the whole text, so a phrase quoted within a longer text does not count.
    // The dot takes line breaks too, since a quoted answer may have several lines.
    return QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                              QRegularExpression::DotMatchesEverythingOption);
}

// A cause shown in a window is a whole sentence, as the transport's own texts are; the
// descriptions are made without a full stop, for the log line puts its code before one.
QString Sentence(const QString& text) {
    if (text.isEmpty() || text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?')) return text;
    return text + u'.';
}

// The description in the interface language, its parts put back as they were; none
// when the text is no description.
std::optional<QString> ShownPhrase(const QString& english) {
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> all;
        for (Say text : kDescriptions) all.push_back(PatternOf(text));
        return all;
    }();
    for (size_t i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(english);
        if (!match.hasMatch()) continue;
        const QString shown = kDescriptions[i](QString());
        // Each placeholder is a group that takes part in every match, even when empty, so the last
        // index is the number of parts. They go into one arg call: in a chain of calls, a "%2"
        // inside a quoted server answer would be taken for a placeholder.
        switch (match.lastCapturedIndex()) {
        case 0: return shown;
        case 1: return shown.arg(match.captured(1));
        case 2: return shown.arg(match.captured(1), match.captured(2));
        default: return shown.arg(match.captured(1), match.captured(2), match.captured(3));
        }
    }
    return std::nullopt;
}

// A description as a whole sentence; a text of another origin comes back unchanged.
QString ShownDescription(const QString& english) {
    const std::optional<QString> phrase = ShownPhrase(english);
    return phrase ? Sentence(*phrase) : english;
}
}  // namespace

namespace ConnectionFailures {
// Made for reading, not for parsing: an IPv6 host gets no brackets, so "::1" and 25 give "::1:25".
QString Place(const QString& host, int port) { return host.trimmed() + u':' + QString::number(port); }

QString Refused(const QString& place) { return English(&SayConnectionFailures::Refused).arg(place); }

QString NoConnection(const QString& place, const QString& detail) {
    return English(&SayConnectionFailures::NoConnection).arg(place, detail);
}

QString HostNotFound(const QString& host) { return English(&SayConnectionFailures::HostNotFound).arg(host.trimmed()); }

QString TimedOut(qint64 waitedMs, const QString& place) {
    // Rounds to the nearest second: 1499 ms gives 1 and 1500 ms gives 2, while 300 ms would give 0
    // and is raised to 1.
    return English(&SayConnectionFailures::TimedOut).arg(QString::number(qMax<qint64>(1, (waitedMs + 500) / 1000)), place);
}

QString NoAnswer(int stallMs) {
    // Rounds up, unlike TimedOut: 30000 ms gives 30, 30001 ms gives 31.
    return English(&SayConnectionFailures::NoAnswer).arg(QString::number(qMax(1, (stallMs + 999) / 1000)));
}

QString ServerClosed() { return English(&SayConnectionFailures::ServerClosed); }

QString TlsFailed(const QString& detail) { return English(&SayConnectionFailures::TlsFailed).arg(detail); }

QString ForeignGreeting(const QString& protocol, const QString& place, const QString& firstLine) {
    QString line;
    // Line breaks and tabs are among the characters dropped, so the quoted greeting keeps the
    // whole text on one line.
    for (const QChar c : firstLine)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) line += c;
    if (line.size() > 200) line = line.left(200) + QChar(0x2026);
    return English(&SayConnectionFailures::ForeignGreeting).arg(place, protocol, line);
}

QString NotTls(const QString& place) { return English(&SayConnectionFailures::NotTls).arg(place); }

QString SenderRefused(const QString& sender, int code, const QString& answer) {
    // Code and answer form one part, "550 No such sender", which is the last of the phrase:
    // RefusalOf looks at its start to find a 530. The other refusals that take a code are put
    // together alike.
    return English(&SayConnectionFailures::SenderRefused).arg(sender, QString::number(code) + u' ' + answer);
}

QString SenderNeedsUtf8(const QString& sender) {
    return English(&SayConnectionFailures::SenderNeedsUtf8).arg(sender);
}

QString LogInRefused(const QString& answer) { return English(&SayConnectionFailures::LogInRefused).arg(answer); }

QString RefusedForConnection(int code, const QString& answer) {
    return English(&SayConnectionFailures::RefusedForConnection).arg(QString::number(code) + u' ' + answer);
}

QString SameRefusals(int recipients, int code, const QString& answer) {
    return English(&SayConnectionFailures::SameRefusals).arg(QString::number(recipients), QString::number(code) + u' ' + answer);
}

QString RelayRefused(const QString& recipient, int code, const QString& answer) {
    return English(&SayConnectionFailures::RelayRefused).arg(recipient, QString::number(code) + u' ' + answer);
}

// True for each subject RefusalOf can name, a denied log-in included.
bool IsServerRefusal(const QString& english) { return RefusalOf(english) != Refusal::None; }

Refusal RefusalOf(const QString& english) {
    static const QRegularExpression logIn = PatternOf(&SayConnectionFailures::LogInRefused);
    // Asked before the others and without a look at the code, so an answer to AUTH stays
    // LogInDenied even when it is a 530.
    if (logIn.match(english).hasMatch()) return Refusal::LogInDenied;
    // Built once; each pattern carries the subject it stands for unless the answer is a 530. The
    // phrases differ in their opening words, so at most one of them fits a text.
    static const std::vector<std::pair<QRegularExpression, Refusal>> refusals = [] {
        std::vector<std::pair<QRegularExpression, Refusal>> all;
        all.emplace_back(PatternOf(&SayConnectionFailures::SenderRefused), Refusal::Sender);
        all.emplace_back(PatternOf(&SayConnectionFailures::SenderNeedsUtf8), Refusal::Sender);
        for (Say text : {&SayConnectionFailures::RefusedForConnection, &SayConnectionFailures::SameRefusals,
                         &SayConnectionFailures::RelayRefused})
            all.emplace_back(PatternOf(text), Refusal::Connection);
        return all;
    }();
    for (const auto& [pattern, subject] : refusals) {
        const QRegularExpressionMatch match = pattern.match(english);
        if (!match.hasMatch()) continue;
        // The server's answer ("NNN text") is the last part of those that quote one.
        return match.captured(match.lastCapturedIndex()).startsWith(QLatin1String("530 ")) ? Refusal::LogIn : subject;
    }
    return Refusal::None;
}

QString TlsFirst(const QString& place) { return English(&SayConnectionFailures::TlsFirst).arg(place); }

// These phrases have no placeholder: the finished text equals the phrase, and ShownPhrase finds it
// with no part to put back.
QString NoAddressOrPort() { return English(&SayConnectionFailures::NoAddressOrPort); }
QString AddressNotValid() { return English(&SayConnectionFailures::AddressNotValid); }
QString NotPrepared() { return English(&SayConnectionFailures::NotPrepared); }
QString ConnectionGone() { return English(&SayConnectionFailures::ConnectionGone); }
QString NotConnected() { return English(&SayConnectionFailures::NotConnected); }
QString Cancelled() { return English(&SayConnectionFailures::Cancelled); }
QString IdleConnectionEnded() { return English(&SayConnectionFailures::IdleConnectionEnded); }

QString HttpStatus(int status, const QString& place) {
    return English(&SayConnectionFailures::HttpStatus).arg(QString::number(status), place);
}

QString OfReply(const QNetworkReply& reply, qint64 waitedMs) {
    const QUrl url = reply.url();
    // The scheme gives the port when the URL names none: 443 for https in any case of letters, 80
    // for every other scheme.
    const QString place = Place(url.host(), url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80));
    // Without an HTTP answer the attribute is invalid and becomes 0, which the cases below read as
    // no status.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply.error()) {
    case QNetworkReply::NoError:
        // A status from 400 on counts as a failure even when Qt reports none; below that, the
        // empty text means that nothing failed.
        return status >= 400 ? HttpStatus(status, place) : QString();
    case QNetworkReply::ConnectionRefusedError:
        return Refused(place);
    case QNetworkReply::HostNotFoundError:
        return HostNotFound(url.host());
    // A transfer time-out ends the request as cancelled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // The error does not tell a transfer time-out from an abort by the caller, so both get
        // these words, with the caller's own measure of the wait.
        return TimedOut(waitedMs, place);
    case QNetworkReply::SslHandshakeFailedError:
        return TlsFailed(reply.errorString());
    default:
        // Qt has its own errors for many HTTP statuses, such as 404. A status shows that the
        // server answered, so it is named; with 0 no answer came, and Qt's text tells why.
        return status > 0 ? HttpStatus(status, place) : NoConnection(place, reply.errorString());
    }
}

QString UnspecificNetworkError() { return English(&SayConnectionFailures::UnspecificNetworkError); }

QString FailedConnectionLogLine(const QString& source, const QString& general, int code, const QString& detail) {
    const bool knownCode = code != MailTransport::NoError && MailTransport::ErrorCodes().contains(code);
    QString cause = !detail.isEmpty() ? detail : knownCode ? MailTransport::ErrorText(code) : general;
    // Takes off one full stop, so "Not connected." with code 7 from S gives "S: Not connected
    // (code 7)."
    if (cause.endsWith(u'.')) cause.chop(1);  // the code follows before the line's own full stop
    return source + QStringLiteral(": ") + cause + QStringLiteral(" (code ") + QString::number(code) + QStringLiteral(").");
}

QString RefusedMessageLogLine(const QString& source, int code, const QString& text, const QStringList& recipients) {
    const QString oneLine = QString(text).replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
    QString line = source + QStringLiteral(": Mail service error (code ") + QString::number(code) + QStringLiteral(": ") +
                   oneLine + QStringLiteral(").");
    if (!recipients.isEmpty()) line += QStringLiteral(" Recipient: ") + recipients.join(QStringLiteral(", ")) + u'.';
    return line;
}

QString Shown(const QString& english) {
    // A sentence of its own, alone or with the description that follows it.
    QList<QPair<QString, QString>> sentences;  // English, shown
    for (const int code : MailTransport::ErrorCodes())
        sentences.append({MailTransport::ErrorText(code), MailTransport::ShownErrorText(code)});
    sentences.append({English(&SayConnectionFailures::UnspecificNetworkError),
                      SayConnectionFailures::UnspecificNetworkError()});
    for (const auto& [sentence, shown] : std::as_const(sentences)) {
        if (!english.startsWith(sentence)) continue;
        // What follows the sentence decides. When it is neither empty, nor bracketed, nor set off
        // by a space, the sentence was just the chance beginning of another text, and the next one
        // is tried.
        const QString rest = english.mid(sentence.size());
        if (rest.isEmpty()) return shown;
        // Asked before the plain space, which this form also starts with. From " (Closed)", nine
        // characters, mid(2, 6) takes "Closed".
        if (rest.startsWith(QStringLiteral(" (")) && rest.endsWith(u')')) {
            // In brackets, after the sentence that it explains, a description stays a phrase.
            const QString inner = rest.mid(2, rest.size() - 3);
            return shown + QStringLiteral(" (") + ShownPhrase(inner).value_or(inner) + u')';
        }
        // A cause after a space becomes a sentence of its own, full stop included; words that fit
        // no phrase follow unchanged.
        if (rest.startsWith(u' ')) return shown + u' ' + ShownDescription(rest.mid(1));
    }
    return ShownDescription(english);
}
}  // namespace ConnectionFailures
