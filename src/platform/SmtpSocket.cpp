#include "platform/SmtpSocket.h"

#include "platform/CurlMailConnection.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

#include <cstring>
#include <deque>

using MailTransport::ConnectionSettings;
using MailTransport::SmtpAuthentication;
using RefusedList = QList<std::tuple<QString, int, QString>>;

struct SmtpJob {
    quint64 serial = 0;
    QString sender;
    QStringList recipients;
    QByteArray raw;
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

struct Outcome {
    enum Kind { Accepted, Refused, Broken } kind = Broken;
    int code = 0;
    QString text;
    RefusedList refused;
};

Outcome Broken() { return Outcome{Outcome::Broken, 0, QString(), {}}; }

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
        m_shared->pending.push_back(SmtpJob{entry.serial, message.sender, message.recipients, message.raw});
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
            m_shared->pending.push_back(SmtpJob{entry.serial, entry.message.sender, entry.message.recipients, entry.message.raw});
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
    if (code == MailTransport::EncryptionRequired) {
        MailTransport::WriteLog(QStringLiteral("Error"),
                                QStringLiteral("SMTP server %1: no log-in without encryption. A log-in needs an encrypted "
                                               "connection method (SSL/TLS or STARTTLS); the password was not sent.")
                                    .arg(Address()));
        Q_EMIT ServerError(-1, MailTransport::ErrorText(code), MailEnvelope());
    } else if (serverCode >= 400)
        Q_EMIT ServerError(serverCode, serverText, MailEnvelope());
    else if (code == MailTransport::SecureConnectionFailed)
        Q_EMIT ServerError(-1, MailTransport::ErrorText(code) + u' ' + detail, MailEnvelope());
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
    m_lastDetail = byServer ? QStringLiteral("The server ended the idle connection.") : QString();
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

Outcome SendOne(CurlMailConnection& connection, const SmtpJob& job,
                const std::function<void(qint64, qint64)>& progress) {
    Outcome outcome;
    Reply reply;
    auto command = [&](const QByteArray& line) {
        return connection.Send(line + "\r\n") && ReadReply(connection, &reply);
    };
    auto refuse = [&](int code, const QString& text) {
        // Leave the transaction; the connection goes on with the next message.
        Reply ignored;
        if (!connection.Send("RSET\r\n") || !ReadReply(connection, &ignored))
            return Broken();
        outcome.kind = Outcome::Refused;
        outcome.code = code;
        outcome.text = text;
        return outcome;
    };

    QByteArray data;  // the message as it goes on the wire, with its final dot
    if (!SafeAddress(job.sender)) {
        outcome.kind = Outcome::Refused;
        outcome.code = -1;
        outcome.text = QStringLiteral("The sender address is not valid.");
        return outcome;
    }
    if (connection.Pipelining()) {
        // The envelope commands and DATA go out in one write and their answers are read
        // in order: two round trips a message instead of four.
        QByteArray batch = "MAIL FROM:<" + job.sender.toUtf8() + ">\r\n";
        QStringList asked;
        for (const QString& recipient : job.recipients) {
            if (!SafeAddress(recipient)) {
                outcome.refused.append({recipient, -1, QStringLiteral("The recipient address is not valid.")});
                continue;
            }
            batch += "RCPT TO:<" + recipient.toUtf8() + ">\r\n";
            asked << recipient;
        }
        batch += "DATA\r\n";
        if (!connection.Send(batch))
            return Broken();
        // The message is made ready for the wire while the server answers.
        data = WireData(job.raw) + ".\r\n";
        Reply mail;
        if (!ReadReply(connection, &mail))
            return Broken();
        bool closing = mail.code == 421;
        int accepted = 0;
        Reply lastRefusal{-1, QStringLiteral("The message has no valid recipient.")};
        RefusedList refusedHere;
        for (const QString& recipient : std::as_const(asked)) {
            Reply answer;
            if (!ReadReply(connection, &answer))
                return Broken();
            if (answer.code == 421) {
                closing = true;
            } else if (answer.code == 250 || answer.code == 251) {
                ++accepted;
            } else {
                refusedHere.append({recipient, answer.code, answer.text});
                lastRefusal = answer;
            }
        }
        Reply data;
        if (!ReadReply(connection, &data))
            return Broken();
        if (closing || data.code == 421)
            return Broken();
        if (data.code == 354 && (mail.code != 250 || accepted == 0)) {
            // The server opened the data phase although the envelope failed: an empty
            // message closes it again (the server refuses it for want of recipients).
            Reply ignored;
            if (!connection.Send(".\r\n") || !ReadReply(connection, &ignored))
                return Broken();
        }
        // A refused sender makes every recipient's answer a consequence, not a refusal of its own.
        if (mail.code != 250)
            return refuse(mail.code, mail.text);
        outcome.refused += refusedHere;
        if (accepted == 0)
            return refuse(lastRefusal.code, lastRefusal.text);
        if (data.code != 354)
            return refuse(data.code, data.text);
    } else {
        if (!command("MAIL FROM:<" + job.sender.toUtf8() + '>'))
            return Broken();
        if (reply.code == 421)
            return Broken();
        if (reply.code != 250)
            return refuse(reply.code, reply.text);

        int accepted = 0;
        Reply lastRefusal{-1, QStringLiteral("The message has no valid recipient.")};
        for (const QString& recipient : job.recipients) {
            if (!SafeAddress(recipient)) {
                outcome.refused.append({recipient, -1, QStringLiteral("The recipient address is not valid.")});
                continue;
            }
            if (!command("RCPT TO:<" + recipient.toUtf8() + '>'))
                return Broken();
            if (reply.code == 421)
                return Broken();
            if (reply.code == 250 || reply.code == 251) {
                ++accepted;
            } else {
                outcome.refused.append({recipient, reply.code, reply.text});
                lastRefusal = reply;
            }
        }
        if (accepted == 0)
            return refuse(lastRefusal.code, lastRefusal.text);

        if (!command("DATA"))
            return Broken();
        if (reply.code == 421)
            return Broken();
        if (reply.code != 354)
            return refuse(reply.code, reply.text);
    }

    if (data.isEmpty())
        data = WireData(job.raw) + ".\r\n";
    for (qsizetype offset = 0; offset < data.size(); offset += kChunk) {
        const QByteArray chunk = data.mid(offset, kChunk);
        if (!connection.Send(chunk))
            return Broken();
        const qint64 sent = offset + chunk.size();
        progress(sent, data.size() - sent);
    }
    if (!ReadReply(connection, &reply))
        return Broken();
    if (reply.code == 421)
        return Broken();
    if (reply.code != 250) {
        outcome.kind = Outcome::Refused;
        outcome.code = reply.code;
        outcome.text = reply.text;
        return outcome;
    }
    outcome.kind = Outcome::Accepted;
    outcome.code = reply.code;
    outcome.text = reply.text;
    return outcome;
}

}  // namespace

void SmtpSocket::WorkerLoop() {
    SmtpShared& shared = *m_shared;
    CurlMailConnection connection(CurlMailConnection::Protocol::Smtp, &shared.abort);
    for (;;) {
        enum { Stop, Drop, Job, AllSent, Quit } what = Stop;
        SmtpJob job;
        quint64 generation = 0;
        quint64 transfer = 0;
        ConnectionSettings settings;
        SmtpAuthentication auth = SmtpAuthentication::Automatic;
        {
            QMutexLocker lock(&shared.mutex);
            for (;;) {
                if (shared.stop) {
                    what = Stop;
                } else if (shared.closeRequested) {
                    shared.closeRequested = false;
                    shared.abort = false;
                    what = Drop;
                } else if (shared.quitRequested) {
                    shared.quitRequested = false;
                    what = Quit;
                } else if (shared.transferOpen && !shared.pending.empty()) {
                    job = shared.pending.front();
                    shared.begun.insert(job.serial);
                    what = Job;
                } else if (shared.transferOpen) {
                    shared.transferOpen = false;
                    what = AllSent;
                } else {
                    shared.wake.wait(&shared.mutex);
                    continue;
                }
                break;
            }
            generation = shared.generation;
            transfer = shared.transferId;
            settings = shared.settings;
            auth = shared.auth;
        }

        auto failTransfer = [&](int code, int serverCode, const QString& serverText, const QString& detail) {
            {
                // Work that Close() dropped meanwhile fails without touching what was queued after it.
                QMutexLocker lock(&shared.mutex);
                if (shared.generation == generation && shared.transferId == transfer) {
                    shared.transferOpen = false;
                    shared.pending.clear();
                }
                shared.begun.remove(job.serial);  // not sent; it stays in the queue
            }
            Post([this, generation, code, serverCode, serverText, detail] {
                OnFailed(generation, code, serverCode, serverText, detail);
            });
        };

        switch (what) {
        case Stop:
            connection.Drop();
            settings.password.fill(QChar(0));
            return;
        case Drop:
            connection.Drop();
            break;
        case AllSent:
            Post([this, generation, transfer] { OnAllSent(generation, transfer); });
            break;
        case Quit: {
            const bool wasOpen = connection.IsOpen();
            if (wasOpen && !connection.HasUnaskedInput()) {
                Reply ignored;
                if (connection.Send("QUIT\r\n"))
                    ReadReply(connection, &ignored);
            }
            connection.Drop();
            Post([this, generation] { OnDisconnected(generation, false); });
            break;
        }
        case Job: {
            if (connection.IsOpen() && connection.HasUnaskedInput()) {
                // The server ended the idle connection (time-out, 421): open a new one.
                connection.Drop();
            }
            if (!connection.IsOpen()) {
                if (!connection.Open(settings, auth)) {
                    failTransfer(connection.ErrorCode(), connection.ServerCode(), connection.ServerText(),
                                 connection.ErrorDetail());
                    break;
                }
                const QString greeting = connection.Greeting();
                Post([this, generation, greeting] { OnConnected(generation, greeting); });
            }
            {
                QMutexLocker lock(&shared.mutex);
                if (!shared.transferOpen || shared.transferId != transfer) {
                    // Cancelled while the connection was being made: the message does not begin.
                    shared.begun.remove(job.serial);
                    break;
                }
            }
            const Outcome outcome = SendOne(connection, job, [this, generation](qint64 sent, qint64 left) {
                Post([this, generation, sent, left] { OnProgress(generation, sent, left); });
            });
            if (outcome.kind == Outcome::Broken) {
                connection.Drop();
                const int code = connection.ErrorCode() == MailTransport::NoError ? MailTransport::ConnectionLost
                                                                                  : connection.ErrorCode();
                failTransfer(code, 0, QString(), connection.ErrorDetail());
                break;
            }
            {
                QMutexLocker lock(&shared.mutex);
                if (!shared.pending.empty() && shared.pending.front().serial == job.serial)
                    shared.pending.pop_front();
            }
            const bool accepted = outcome.kind == Outcome::Accepted;
            Post([this, generation, serial = job.serial, accepted, outcome] {
                OnMessageDone(generation, serial, accepted, outcome.code, outcome.text, outcome.refused);
            });
            break;
        }
        }
    }
}
