#include "selfservice/CommandMailRetrieval.h"

#include "mail/MailServerSetup.h"
#include "transport/MailTransport.h"
#include "transport/Pop3Socket.h"
#include "selfservice/CommandRecognition.h"
#include "selfservice/HandledMails.h"
#include "selfservice/ReceivedMail.h"
#include "selfservice/SubjectDecoding.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"

namespace {
constexpr int kTopLines = 50;
// A returned mail quotes the headers of the message it returns after the report's
// text: enough lines of it are read that they reach the returned-mail check.
constexpr int kReturnedMailLines = 500;

// Whether a mail's subject names a returned mail (its top is then read further).
bool LooksReturned(const QByteArray& raw) {
    const ReceivedMail mail = ReceivedMail::FromRaw(raw.left(64 * 1024));
    return CommandRecognition::Recognize(SubjectDecoding::Decode(mail.Subject)).kind == CommandMailKind::ReturnedMail;
}
}  // namespace

QString CommandMailRetrieval::OneLine(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.trimmed();
}

void CommandMailRetrieval::Reset() {
    m_mails.clear();
    m_total = m_received = 0;
    m_have.clear();
    m_extended.clear();
    m_uids.clear();
    m_uidsAsked = m_uidsDone = m_quitSent = m_popClosed = false;
}

void CommandMailRetrieval::Connect() {
    m_mailbox = HandledMails::Mailbox(Settings::Text(SettingKey::POPServerAddress), Settings::Text(SettingKey::POPUserName));
    MailServerSetup::Apply(*m_pop3, MailServerSetup::Pop3From(App().ConfigDetails));
    m_pop3->Connect();
}

bool CommandMailRetrieval::List(int count) {
    m_total = qMax(0, count);
    m_mails = QList<QByteArray>(m_total);
    m_have = QList<bool>(m_total, false);
    m_extended = QList<bool>(m_total, false);
    if (m_total == 0) return false;
    // The unique ids tell the mails a cut-off run has already handled.
    m_uidsAsked = true;
    m_pop3->ListUniqueIds();
    return true;
}

QString CommandMailRetrieval::UniqueId(int number) const {
    return m_uids.value(number, HandledMails::IdOfText(m_mails.value(number - 1)));
}

void CommandMailRetrieval::RetrieveAll() {
    for (int n = 1; n <= m_total; ++n) m_pop3->RetrieveLines(n, kTopLines);
}

void CommandMailRetrieval::Delete(int number) {
    if (m_pop3) m_pop3->DeleteMessage(number);
    if (number >= 1 && number <= m_mails.size()) m_mails[number - 1].clear();
}

void CommandMailRetrieval::Quit() {
    m_quitSent = true;
    m_pop3->DisconnectFromServer();
}

void CommandMailRetrieval::Close() {
    if (m_pop3 && m_pop3->IsConnected()) m_pop3->Close();
}

void CommandMailRetrieval::LoggedIn(Pop3Socket* socket) {
    if (socket) socket->CountMessages();
}

void CommandMailRetrieval::UniqueIdsListed(const QMap<int, QString>& ids) {
    if (!m_uidsAsked || m_uidsDone) return;
    m_uids = ids;
    m_uidsDone = true;
}

bool CommandMailRetrieval::TopRetrieved(Pop3Socket* socket, int number, const QByteArray& message) {
    if (number < 1 || number > m_total) return false;
    const int index = number - 1;
    if (!m_extended.at(index) && LooksReturned(message)) {
        // The returned message's headers follow the report: read further before it counts.
        m_extended[index] = true;
        if (socket) socket->RetrieveLines(number, kReturnedMailLines);
        return false;
    }
    m_mails[index] = message;
    if (!m_have.at(index)) {
        m_have[index] = true;
        ++m_received;
    }
    return true;
}

std::optional<QString> CommandMailRetrieval::Refused(int code, const QString& text) {
    if (code == Pop3Socket::OtherCommand && m_uidsAsked && !m_uidsDone && text.startsWith(u'-')) {
        // A server without UIDL: the mails are told apart by their text.
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.SocketReceiveMailsSelfService: The mail server lists no unique ids (") +
                         OneLine(text) + QStringLiteral("); mails are recognised by their text."));
        m_uidsDone = true;
        return std::nullopt;
    }
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.SocketReceiveMailsSelfService.ServerError: Mail service error (code ") +
                                              QString::number(code) + QStringLiteral(": ") + OneLine(text) +
                                              QStringLiteral(")."));
    // A refused log-in is said so, with the server's words; any other refusal is the
    // server's answer.
    const bool login = code == Pop3Socket::PassCommand || code == Pop3Socket::UserCommand;
    return login ? MailTransport::ErrorText(MailTransport::LoginRefused) + QStringLiteral(" (") + OneLine(text) + u')'
                 : OneLine(text);
}

std::optional<QString> CommandMailRetrieval::Disconnected(Pop3Socket* socket, bool reported) {
    const int code = socket ? socket->LastErrorCode() : 0;
    if (code == 0) return std::nullopt;
    // A close after the program's own QUIT is the normal end; before it, the server
    // left the run waiting on it.
    if (code == MailTransport::ConnectionClosed && m_quitSent) {
        m_popClosed = true;
        return std::nullopt;
    }
    if (m_quitSent) m_popClosed = true;
    if (reported) return std::nullopt;
    const QString detail = socket->LastErrorDetail();
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMain.SocketReceiveMailsSelfService.Disconnected: An unspecified network error occurred.") +
                     (detail.isEmpty() ? QString() : u' ' + detail + u'.'));
    return detail.isEmpty() ? MailTransport::ErrorText(code) : detail;
}
