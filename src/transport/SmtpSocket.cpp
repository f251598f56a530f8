#include "transport/SmtpSocket.h"

#include "platform/ProgramLog.h"
#include "transport/ConnectionFailures.h"
#include "transport/CurlMailConnection.h"
#include "transport/SmtpAddresses.h"
#include "transport/SmtpRefusals.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

using MailTransport::ConnectionSettings;
using MailTransport::SmtpAuthentication;
using RefusedList = QList<std::tuple<QString, int, QString>>;

struct SmtpJob {
    quint64 serial = 0;
    QString sender;
    QStringList recipients;
    QByteArray raw;
    bool callerJudgesRelaying = false;

    static SmtpJob Of(quint64 serial, const MailEnvelope& message) {
        return SmtpJob{serial, message.sender, message.recipients, message.raw, message.callerJudgesRelaying};
    }
};

// What the GUI thread and the transport thread share; guarded by the mutex,
// except the abort flag, which the transport thread's waits poll.
struct SmtpShared {
    QMutex mutex;
    QWaitCondition wake;
    std::deque<SmtpJob> pending;
    // Messages the transport thread has begun whose outcome the GUI thread has not
    // taken yet (on the wire, or reported and on their way).
    QSet<quint64> begun;
    bool transferOpen = false;
    quint64 transferId = 0;
    bool quitRequested = false;
    bool closeRequested = false;
    bool stop = false;
    quint64 generation = 0;
    ConnectionSettings settings;
    SmtpAuthentication auth = SmtpAuthentication::Automatic;
    std::atomic<bool> abort{false};
};

namespace {

constexpr qsizetype kChunk = 64 * 1024;

// The message as it goes between DATA and the final dot: every line ends with
// CR LF, a line that begins with "." gets a second one, and the text ends with a line end.
QByteArray WireData(const QByteArray& raw) {
    QByteArray out;
    out.reserve(raw.size() + raw.size() / 50 + 8);
    // Line by line: whole lines are copied, only their ends and first dots are looked at.
    const char* const begin = raw.constData();
    const char* const end = begin + raw.size();
    const char* line = begin;
    while (line < end) {
        const char* newline = static_cast<const char*>(memchr(line, '\n', size_t(end - line)));
        const char* stop = newline ? newline : end;
        if (stop > line) {
            if (*line == '.')
                out.append('.');
            out.append(line, stop - line);
        }
        if (!newline)
            break;
        if (out.isEmpty() || out.back() != '\r')
            out.append('\r');
        out.append('\n');
        line = newline + 1;
    }
    if (!out.endsWith("\r\n"))
        out.append("\r\n");
    return out;
}

// An address goes into MAIL FROM / RCPT TO only when it cannot change the command.
bool SafeAddress(const QString& address) {
    if (address.isEmpty() || address.size() > 320)
        return false;
    for (const QChar c : address) {
        if (c.unicode() < 0x21 || c == u'<' || c == u'>' || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

struct Reply {
    int code = 0;
    QString text;
};

// Reads one reply (all its lines). False when the connection failed.
bool ReadReply(CurlMailConnection& connection, Reply* reply) {
    QStringList texts;
    for (;;) {
        QByteArray line;
        if (!connection.ReadLine(&line))
            return false;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        reply->code = ok ? code : 0;
        texts << QString::fromUtf8(line.mid(4)).trimmed();
        if (line.size() < 4 || line.at(3) != '-')
            break;
    }
    reply->text = texts.join(QLatin1Char(' '));
    return true;
}

// Refused ends the message; SessionRefused ends the connection's work: the server refused
// the sender, asks for a log-in or STARTTLS first, or refused a recipient for a reason of
// the connection (its name, its address), which no other recipient changes.
struct Outcome {
    enum Kind { Accepted, Refused, SessionRefused, Broken } kind = Broken;
    int code = 0;
    QString text;
    RefusedList refused;
    bool atRecipient = false;  // a SessionRefused that came as the answer to RCPT TO
};

Outcome Broken() { return Outcome{Outcome::Broken, 0, QString(), {}, false}; }

}  // namespace

SmtpSocket::SmtpSocket(QObject* parent) : QObject(parent), MailServerSettings(25), m_shared(std::make_shared<SmtpShared>()) {
    qRegisterMetaType<MailEnvelope>();
    m_thread = QThread::create([this] { WorkerLoop(); });
    m_thread->setObjectName(QStringLiteral("SmtpTransport"));
    m_thread->start();
}

SmtpSocket::~SmtpSocket() {
    {
        auto& shared = *m_shared;
        QMutexLocker lock(&shared.mutex);
        shared.stop = true;
        shared.abort.store(true);
        shared.wake.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

ConnectionSettings SmtpSocket::CurrentSettings() const { return Connection(m_mode); }

void SmtpSocket::AppendMessage(const MailEnvelope& message) {
    const Entry entry{m_nextSerial++, message};
    m_queue.append(entry);
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->transferOpen) {
        m_shared->pending.push_back(SmtpJob::Of(entry.serial, message));
        m_shared->wake.wakeAll();
    } else if (m_sending && !m_finishing) {
        // The transport thread found its list empty a moment ago and its "all sent" is
        // still on the way: the message starts at once instead of waiting for it.
        lock.unlock();
        StartTransfer();
    }
}

void SmtpSocket::DeleteAllMessages() {
    m_queue.clear();
    m_sending = false;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->pending.clear();
    m_shared->transferOpen = false;
}

void SmtpSocket::FinishCurrentAndDisconnect() {
    m_sending = false;
    QMutexLocker lock(&m_shared->mutex);
    QList<Entry> kept;
    for (const Entry& entry : std::as_const(m_queue))
        if (m_shared->begun.contains(entry.serial)) kept.append(entry);
    m_queue = kept;
    m_finishing = true;
    m_shared->quitRequested = true;
    m_shared->pending.clear();
    m_shared->transferOpen = false;
    m_shared->wake.wakeAll();
}

void SmtpSocket::StartTransfer() {
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->transferOpen)
        return;  // already sending: appended messages joined it
    m_shared->pending.clear();
    // A message the transport thread has begun is on the wire or done: never again.
    for (const Entry& entry : m_queue)
        if (!m_shared->begun.contains(entry.serial))
            m_shared->pending.push_back(SmtpJob::Of(entry.serial, entry.message));
    m_shared->transferOpen = true;
    m_shared->transferId = ++m_transferId;
    m_shared->settings = CurrentSettings();
    m_shared->auth = m_auth;
    m_shared->wake.wakeAll();
}

void SmtpSocket::SendMail() {
    m_sending = true;
    StartTransfer();
}

void SmtpSocket::DisconnectFromServer() {
    m_sending = false;
    QMutexLocker lock(&m_shared->mutex);
    m_shared->quitRequested = true;
    m_shared->pending.clear();
    m_shared->transferOpen = false;
    m_shared->wake.wakeAll();
}

void SmtpSocket::Close() {
    m_sending = false;
    m_connected = false;
    QMutexLocker lock(&m_shared->mutex);
    m_generation = ++m_shared->generation;
    m_shared->closeRequested = true;
    m_shared->quitRequested = false;
    m_shared->begun.clear();
    m_finishing = false;
    m_shared->abort = true;
    m_shared->pending.clear();
    m_shared->transferOpen = false;
    m_shared->wake.wakeAll();
}

// --- results, on the GUI thread ---------------------------------------------------

void SmtpSocket::OnConnected(quint64 generation, const QString& greeting) {
    if (generation != m_generation)
        return;
    m_connected = true;
    Q_EMIT ConnectionEstablished(greeting);
}

void SmtpSocket::OnMessageDone(quint64 generation, quint64 serial, bool accepted, int code, const QString& text,
                               const RefusedList& refusedRecipients) {
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->begun.remove(serial);
    }
    if (generation != m_generation)
        return;
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i).serial == serial) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;  // discarded meanwhile
    const MailEnvelope message = m_queue.takeAt(index).message;
    if (accepted) {
        for (const auto& [recipient, refusedCode, refusedText] : refusedRecipients)
            Q_EMIT RecipientRefused(message, recipient, refusedCode, refusedText);
        Q_EMIT MessageSent(message);
    } else {
        Q_EMIT ServerError(code, text, message);
    }
}

void SmtpSocket::OnFailed(quint64 generation, int code, int serverCode, const QString& serverText, const QString& detail) {
    if (generation != m_generation)
        return;
    m_connected = false;
    m_sending = false;
    m_lastError = code;
    m_lastDetail = detail;
    if (m_finishing) {
        // The message on the wire did not finish; after a cancel nothing is sent again.
        m_queue.clear();
        m_finishing = false;
    }
    // These refusals carry the transport's code, as on POP3: one code per cause.
    if (code == MailTransport::EncryptionRequired) {
        ProgramLog::Write(QStringLiteral("Error"),
                          QStringLiteral("SMTP server %1: no log-in without encryption. A log-in needs an encrypted "
                                         "connection method (SSL/TLS or STARTTLS); the password was not sent.")
                              .arg(Address()));
        Q_EMIT ServerError(code, MailTransport::ErrorText(code), MailEnvelope());
    } else if (serverCode >= 400)
        Q_EMIT ServerError(serverCode, serverText, MailEnvelope());
    else if (code == MailTransport::SecureConnectionFailed)
        Q_EMIT ServerError(code, detail.isEmpty() ? MailTransport::ErrorText(code) : detail, MailEnvelope());
    Q_EMIT Error(code);
}

void SmtpSocket::OnAllSent(quint64 generation, quint64 transfer) {
    if (generation != m_generation || transfer != m_transferId || !m_sending)
        return;
    if (!m_queue.isEmpty()) {
        // Messages were appended after the transport thread found its list empty.
        StartTransfer();
        return;
    }
    m_sending = false;
    Q_EMIT MailSent();
}

void SmtpSocket::OnDisconnected(quint64 generation, bool byServer) {
    if (generation != m_generation)
        return;
    m_connected = false;
    if (m_finishing) {
        m_queue.clear();
        m_finishing = false;
    }
    m_lastError = MailTransport::ConnectionClosed;
    m_lastDetail = byServer ? ConnectionFailures::IdleConnectionEnded() : QString();
    Q_EMIT Disconnected();
}

void SmtpSocket::OnProgress(quint64 generation, qint64 sent, qint64 left) {
    if (generation == m_generation)
        Q_EMIT SendProgress(sent, left);
}

// --- transport thread -------------------------------------------------------------

void SmtpSocket::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

namespace {

using Progress = std::function<void(qint64, qint64)>;
// Where a command of the transaction leaves it: empty while it goes on, otherwise
// how the message ended.
using Step = std::optional<Outcome>;

// What the server answered to the RCPT TO commands of one message; the refused
// recipients go to a list of the caller's.
struct RecipientAnswers {
    int accepted = 0;
    Reply lastRefusal{-1, QStringLiteral("The message has no valid recipient.")};
    bool closing = false;  // a 421: the server ends the connection
    std::optional<Reply> session;  // the session, not the recipient, is refused
};

// 530 asks for a log-in or STARTTLS first (RFC 4954, RFC 3207), whichever command it answers.
bool RefusesSession(int code) { return code == 530; }

// Whether a refusal of a recipient is the session's: its words say so, or they name
// relaying and the message leaves that to no caller. A mailbox that can only go as UTF-8
// is refused for itself where the server cannot take it.
bool SessionsRefusal(const QString& recipient, const Reply& answer, bool callerJudgesRelaying) {
    if (answer.code < 400) return false;
    const SmtpRefusals::Subject subject =
        SmtpRefusals::OfRecipientRefusal(answer.code, answer.text, SmtpAddresses::NeedsUtf8(recipient));
    return subject == SmtpRefusals::Subject::Session ||
           (subject == SmtpRefusals::Subject::Relaying && !callerJudgesRelaying);
}

void Count(RecipientAnswers* answers, RefusedList* refused, const QString& recipient, const Reply& answer,
           bool callerJudgesRelaying) {
    if (answer.code == 421) {
        answers->closing = true;
    } else if (SessionsRefusal(recipient, answer, callerJudgesRelaying)) {
        if (!answers->session) answers->session = answer;
    } else if (answer.code == 250 || answer.code == 251) {
        ++answers->accepted;
    } else {
        refused->append({recipient, answer.code, answer.text});
        answers->lastRefusal = answer;
    }
}

// One message over an open connection, one function per command: the envelope
// (MAIL FROM, RCPT TO, DATA; in one write when the server pipelines), then the text
// and the server's final answer.
class SmtpTransaction {
public:
    SmtpTransaction(CurlMailConnection& connection, const SmtpJob& job, const Progress& progress)
        : m_connection(connection), m_job(job), m_progress(progress) {}

    Outcome Run() {
        if (!SafeAddress(m_job.sender)) {
            m_outcome.kind = Outcome::Refused;
            m_outcome.code = -1;
            m_outcome.text = QStringLiteral("The sender address is not valid.");
            return m_outcome;
        }
        Step end;
        if (m_connection.Pipelining()) {
            end = PipelinedEnvelope();
        } else {
            end = MailFrom();
            if (!end) end = RcptTo();
            if (!end) end = Data();
        }
        return end ? *end : Text();
    }

private:
    bool Command(const QByteArray& line, Reply* reply) {
        return m_connection.Send(line + "\r\n") && ReadReply(m_connection, reply);
    }

    // Leaves the transaction; the connection goes on with the next message.
    Outcome Refuse(int code, const QString& text) {
        Reply ignored;
        if (!m_connection.Send("RSET\r\n") || !ReadReply(m_connection, &ignored))
            return Broken();
        m_outcome.kind = Outcome::Refused;
        m_outcome.code = code;
        m_outcome.text = text;
        return m_outcome;
    }

    // The sender and the connection are the same for every message: their refusal is no
    // recipient's.
    Outcome RefuseSession(const Reply& answer, bool atRecipient = false) {
        m_outcome.kind = Outcome::SessionRefused;
        m_outcome.code = answer.code;
        m_outcome.text = answer.text;
        m_outcome.refused.clear();
        m_outcome.atRecipient = atRecipient;
        return m_outcome;
    }

    // A recipient goes into RCPT TO only when its address cannot change the command, and
    // a mailbox name beyond ASCII only to a server that offers SMTPUTF8 (RFC 6531: without
    // it the address must not be sent; some servers would take it and mangle it). Any other
    // is refused here, without asking the server; the message goes on with the rest.
    bool Askable(const QString& recipient) {
        QString why;
        if (!SafeAddress(recipient))
            why = QStringLiteral("The recipient address is not valid.");
        else if (!m_connection.SmtpUtf8() && SmtpAddresses::NeedsUtf8(recipient))
            why = QStringLiteral("The mail server takes no address with characters beyond ASCII (it does not offer "
                                 "SMTPUTF8).");
        else
            return true;
        m_outcome.refused.append({recipient, -1, why});
        m_ownRefusal = Reply{-1, why};
        return false;
    }

    // MAIL FROM, with SMTPUTF8 where an address of the envelope can only go as UTF-8 and
    // the server takes that; a server that does not gets the address as it is and refuses it.
    QByteArray MailFromCommand() const {
        QByteArray command = "MAIL FROM:<" + SmtpAddresses::WireForm(m_job.sender) + '>';
        if (m_connection.SmtpUtf8() &&
            (SmtpAddresses::NeedsUtf8(m_job.sender) ||
             std::any_of(m_job.recipients.cbegin(), m_job.recipients.cend(), SmtpAddresses::NeedsUtf8)))
            command += " SMTPUTF8";
        return command;
    }

    static QByteArray RcptToCommand(const QString& recipient) {
        return "RCPT TO:<" + SmtpAddresses::WireForm(recipient) + '>';
    }

    Step MailFrom() {
        Reply reply;
        if (!Command(MailFromCommand(), &reply) || reply.code == 421)
            return Broken();
        if (reply.code != 250)
            return RefuseSession(reply);
        return std::nullopt;
    }

    Step RcptTo() {
        RecipientAnswers answers;
        for (const QString& recipient : m_job.recipients) {
            if (!Askable(recipient)) {
                answers.lastRefusal = *m_ownRefusal;
                continue;
            }
            Reply reply;
            if (!Command(RcptToCommand(recipient), &reply) || reply.code == 421)
                return Broken();
            Count(&answers, &m_outcome.refused, recipient, reply, m_job.callerJudgesRelaying);
            if (answers.session) return RefuseSession(*answers.session, true);
        }
        if (answers.accepted == 0)
            return Refuse(answers.lastRefusal.code, answers.lastRefusal.text);
        return std::nullopt;
    }

    Step Data() {
        Reply reply;
        if (!Command("DATA", &reply) || reply.code == 421)
            return Broken();
        if (RefusesSession(reply.code))
            return RefuseSession(reply);
        if (reply.code != 354)
            return Refuse(reply.code, reply.text);
        return std::nullopt;
    }

    // The envelope commands and DATA go out in one write and their answers are read
    // in order: two round trips a message instead of four.
    Step PipelinedEnvelope() {
        QByteArray batch = MailFromCommand() + "\r\n";
        QStringList asked;
        for (const QString& recipient : m_job.recipients) {
            if (!Askable(recipient))
                continue;
            batch += RcptToCommand(recipient) + "\r\n";
            asked << recipient;
        }
        batch += "DATA\r\n";
        if (!m_connection.Send(batch))
            return Broken();
        // The message is made ready for the wire while the server answers.
        m_data = WireData(m_job.raw) + ".\r\n";
        return PipelinedAnswers(asked);
    }

    Step PipelinedAnswers(const QStringList& asked) {
        Reply mail;
        if (!ReadReply(m_connection, &mail))
            return Broken();
        RecipientAnswers answers;
        if (m_ownRefusal) answers.lastRefusal = *m_ownRefusal;
        answers.closing = mail.code == 421;
        RefusedList refusedHere;
        for (const QString& recipient : asked) {
            Reply answer;
            if (!ReadReply(m_connection, &answer))
                return Broken();
            Count(&answers, &refusedHere, recipient, answer, m_job.callerJudgesRelaying);
        }
        Reply data;
        if (!ReadReply(m_connection, &data))
            return Broken();
        if (answers.closing || data.code == 421)
            return Broken();
        if (data.code == 354 && (mail.code != 250 || answers.accepted == 0)) {
            // The server opened the data phase although the envelope failed: an empty
            // message closes it again (the server refuses it for want of recipients).
            Reply ignored;
            if (!m_connection.Send(".\r\n") || !ReadReply(m_connection, &ignored))
                return Broken();
        }
        // A refused sender makes every recipient's answer a consequence, not a refusal of its own.
        if (mail.code != 250)
            return RefuseSession(mail);
        if (answers.session)
            return RefuseSession(*answers.session, true);
        if (RefusesSession(data.code))
            return RefuseSession(data);
        m_outcome.refused += refusedHere;
        if (answers.accepted == 0)
            return Refuse(answers.lastRefusal.code, answers.lastRefusal.text);
        if (data.code != 354)
            return Refuse(data.code, data.text);
        return std::nullopt;
    }

    // The text in pieces (reporting the progress), its final dot, and the answer.
    Outcome Text() {
        if (m_data.isEmpty())
            m_data = WireData(m_job.raw) + ".\r\n";
        for (qsizetype offset = 0; offset < m_data.size(); offset += kChunk) {
            const QByteArray chunk = m_data.mid(offset, kChunk);
            if (!m_connection.Send(chunk))
                return Broken();
            const qint64 sent = offset + chunk.size();
            m_progress(sent, m_data.size() - sent);
        }
        Reply reply;
        if (!ReadReply(m_connection, &reply) || reply.code == 421)
            return Broken();
        m_outcome.kind = reply.code == 250 ? Outcome::Accepted : Outcome::Refused;
        m_outcome.code = reply.code;
        m_outcome.text = reply.text;
        return m_outcome;
    }

    CurlMailConnection& m_connection;
    const SmtpJob& m_job;
    const Progress& m_progress;
    QByteArray m_data;  // the message as it goes on the wire, with its final dot
    Outcome m_outcome;
    std::optional<Reply> m_ownRefusal;  // the last recipient refused here, not asked for
};

Outcome SendOne(CurlMailConnection& connection, const SmtpJob& job, const Progress& progress) {
    return SmtpTransaction(connection, job, progress).Run();
}

}  // namespace

// --- the transport thread's loop -------------------------------------------------

// What the transport thread does next, with the state of the shared part it was chosen
// under: the generation and transfer it belongs to, and the settings of its connection.
struct SmtpWork {
    enum Kind { Stop, Drop, Job, AllSent, Quit } kind = Stop;
    SmtpJob job;
    quint64 generation = 0;
    quint64 transfer = 0;
    ConnectionSettings settings;
    SmtpAuthentication auth = SmtpAuthentication::Automatic;
};

namespace {
// Ends the connection with QUIT and the server's answer where the server still listens
// (it has sent nothing unasked, such as its own farewell), then drops it.
void SayGoodbye(CurlMailConnection& connection) {
    if (connection.IsOpen() && !connection.HasUnaskedInput()) {
        Reply ignored;
        if (connection.Send("QUIT\r\n"))
            ReadReply(connection, &ignored);
    }
    connection.Drop();
}
}  // namespace

void SmtpSocket::WorkerLoop() {
    CurlMailConnection connection(CurlMailConnection::Protocol::Smtp, &m_shared->abort);
    for (;;) {
        SmtpWork work = NextWork();
        switch (work.kind) {
        case SmtpWork::Stop:
            connection.Drop();
            work.settings.password.fill(QChar(0));
            return;
        case SmtpWork::Drop:
            connection.Drop();
            break;
        case SmtpWork::AllSent:
            Post([this, generation = work.generation, transfer = work.transfer] { OnAllSent(generation, transfer); });
            break;
        case SmtpWork::Quit:
            SayGoodbye(connection);
            Post([this, generation = work.generation] { OnDisconnected(generation, false); });
            break;
        case SmtpWork::Job:
            RunJob(connection, work);
            break;
        }
    }
}

SmtpWork SmtpSocket::NextWork() {
    SmtpShared& shared = *m_shared;
    SmtpWork work;
    QMutexLocker lock(&shared.mutex);
    for (;;) {
        if (shared.stop) {
            work.kind = SmtpWork::Stop;
        } else if (shared.closeRequested) {
            shared.closeRequested = false;
            shared.abort = false;
            work.kind = SmtpWork::Drop;
        } else if (shared.quitRequested) {
            shared.quitRequested = false;
            work.kind = SmtpWork::Quit;
        } else if (shared.transferOpen && !shared.pending.empty()) {
            work.job = shared.pending.front();
            shared.begun.insert(work.job.serial);
            work.kind = SmtpWork::Job;
        } else if (shared.transferOpen) {
            shared.transferOpen = false;
            work.kind = SmtpWork::AllSent;
        } else {
            shared.wake.wait(&shared.mutex);
            continue;
        }
        break;
    }
    work.generation = shared.generation;
    work.transfer = shared.transferId;
    work.settings = shared.settings;
    work.auth = shared.auth;
    return work;
}

void SmtpSocket::FailTransfer(const SmtpWork& work, int code, int serverCode, const QString& serverText,
                              const QString& detail) {
    {
        // Work that Close() dropped meanwhile fails without touching what was queued after it.
        QMutexLocker lock(&m_shared->mutex);
        if (m_shared->generation == work.generation && m_shared->transferId == work.transfer) {
            m_shared->transferOpen = false;
            m_shared->pending.clear();
        }
        m_shared->begun.remove(work.job.serial);  // not sent; it stays in the queue
    }
    Post([this, generation = work.generation, code, serverCode, serverText, detail] {
        OnFailed(generation, code, serverCode, serverText, detail);
    });
}

bool SmtpSocket::ConnectionFor(CurlMailConnection& connection, const SmtpWork& work) {
    if (connection.IsOpen() && connection.HasUnaskedInput()) {
        // The server ended the idle connection (time-out, 421): open a new one.
        connection.Drop();
    }
    if (connection.IsOpen())
        return true;
    if (!connection.Open(work.settings, work.auth)) {
        // A refused log-in is named as such, with the server's answer where it gave one (the
        // transport's own words are a bare "Login denied").
        QString detail = connection.ErrorDetail();
        if (connection.ErrorCode() == MailTransport::LoginRefused)
            detail = ConnectionFailures::LogInRefused(
                connection.ServerCode() >= 400 ? QString::number(connection.ServerCode()) + u' ' + connection.ServerText()
                                               : detail);
        FailTransfer(work, connection.ErrorCode(), connection.ServerCode(), connection.ServerText(), detail);
        return false;
    }
    Post([this, generation = work.generation, greeting = connection.Greeting()] { OnConnected(generation, greeting); });
    return true;
}

bool SmtpSocket::StillWanted(const SmtpWork& work) {
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->transferOpen && m_shared->transferId == work.transfer)
        return true;
    // Cancelled while the connection was being made: the message does not begin.
    m_shared->begun.remove(work.job.serial);
    return false;
}

void SmtpSocket::RunJob(CurlMailConnection& connection, const SmtpWork& work) {
    if (!ConnectionFor(connection, work) || !StillWanted(work))
        return;
    // A sender mailbox beyond ASCII goes only to a server that offers SMTPUTF8. To any other
    // it is not offered as it is: every message would carry it, so the work stops before
    // the first, the message still queued.
    if (!connection.SmtpUtf8() && SmtpAddresses::NeedsUtf8(work.job.sender)) {
        SayGoodbye(connection);
        FailTransfer(work, MailTransport::SessionRefused, 0, QString(),
                     ConnectionFailures::SenderNeedsUtf8(work.job.sender));
        return;
    }
    const quint64 generation = work.generation;
    const Outcome outcome = SendOne(connection, work.job, [this, generation](qint64 sent, qint64 left) {
        Post([this, generation, sent, left] { OnProgress(generation, sent, left); });
    });
    switch (outcome.kind) {
    case Outcome::SessionRefused:
        // Every message would meet the same answer: the work stops as at a refused
        // log-in, and the message stays queued for a later connection.
        SayGoodbye(connection);
        FailTransfer(work, MailTransport::SessionRefused, outcome.code, outcome.text,
                     outcome.atRecipient ? ConnectionFailures::RefusedForConnection(outcome.code, outcome.text)
                                         : ConnectionFailures::SenderRefused(work.job.sender, outcome.code, outcome.text));
        return;
    case Outcome::Broken: {
        connection.Drop();
        const int code = connection.ErrorCode() == MailTransport::NoError ? MailTransport::ConnectionLost
                                                                          : connection.ErrorCode();
        FailTransfer(work, code, 0, QString(), connection.ErrorDetail());
        return;
    }
    case Outcome::Accepted:
    case Outcome::Refused:
        break;
    }
    {
        QMutexLocker lock(&m_shared->mutex);
        if (!m_shared->pending.empty() && m_shared->pending.front().serial == work.job.serial)
            m_shared->pending.pop_front();
    }
    const bool accepted = outcome.kind == Outcome::Accepted;
    Post([this, generation, serial = work.job.serial, accepted, outcome] {
        OnMessageDone(generation, serial, accepted, outcome.code, outcome.text, outcome.refused);
    });
}
