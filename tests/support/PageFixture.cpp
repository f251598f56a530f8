/*
 * Brings up the program's window, databases and send journal inside the test process and drives
 * them from there. Open comes first, since the other steps work on the window it leaves behind.
 * For a send, StartSmtp precedes UseSmtpSettings, which copies the running server's port into the
 * program's settings. The waits turn the event loop until a condition holds or its time budget is
 * spent, and report which by their result, so a test must check it.
 */
#include "support/PageFixture.h"

#include "mail/OutgoingMessage.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"
#include "records/ListPrefetch.h"
#include "sending/SendJournal.h"
#include "support/EventFlush.h"
#include "support/MailSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

PageFixture::~PageFixture() {
    // The journal closes here, before the base class is torn down, and only when Open got as far
    // as opening it.
    if (m_journalOpen) SendJournal::Close();
}

bool PageFixture::Open() {
    InitializeMailLibrary();
    // The order matters: the journal's key is read only after the record fixture has opened.
    if (!RecordFixture::Open() || !SendJournal::Open(App().DatabaseKey)) return false;
    m_journalOpen = true;
    BackgroundTimer::SetMode(window->TimerThreadHomeScreenStatistics(),
                             BackgroundTimer::Off);
    return true;
}

// The control must lie inside the central widget, as mapTo requires an ancestor.
QRect PageFixture::WindowRect(const QWidget* control) const {
    return QRect(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
}

bool PageFixture::Resize(const QSize& client) {
    // Whatever height the central widget does not get: with a window 700 high and a central widget
    // of 660, asking for 1000x600 resizes the window to 1000x640.
    const int toolbar = window->height() - window->centralWidget()->height();
    window->resize(client + QSize(0, toolbar));
    QCoreApplication::processEvents();
    return QTest::qWaitFor([this, client] { return window->centralWidget()->size() == client; }, TestBudget(5000));
}

SmtpTestServer::Options PageFixture::PlainSmtp(const QString& user, const QString& password) {
    SmtpTestServer::Options options;
    options.tls = false;
    options.user = user;
    options.password = password;
    options.authWithoutTls = !user.isEmpty();
    return options;
}

const TestCertificates& PageFixture::Certificates() {
    // Made once and kept, even when invalid: every later StartSmtp then fails with the same error.
    // The server holds a reference to this object, so it must outlive the server.
    if (!m_certificates) m_certificates = std::make_unique<TestCertificates>();
    return *m_certificates;
}

bool PageFixture::StartSmtp(const SmtpTestServer::Options& options) {
    // The old server goes first, so after a certificate failure there is none and Envelopes gives
    // an empty list.
    m_smtp.reset();
    const TestCertificates& certificates = Certificates();
    if (!certificates.IsValid()) {
        m_smtpError = certificates.Error();
        return false;
    }
    m_smtp = std::make_unique<SmtpTestServer>(certificates, options);
    if (m_smtp->Start()) return true;
    m_smtpError = m_smtp->Error();
    return false;
}

void PageFixture::UseSmtpSettings(const QString& user, const QString& password) {
    UseTestAddresses();
    // The port is copied now, so a server started later needs this call again.
    UseLoopbackSmtp(m_smtp ? m_smtp->Port() : 0, user, password);
    App().ConfigDetails[QStringLiteral("ReliableWANCheck")] = false;
}

QStringList PageFixture::Recipients(qsizetype from) const {
    QStringList recipients;
    for (const QJsonObject& envelope : Envelopes(from))
        for (const QJsonValue& to : envelope.value(QStringLiteral("rcpt_tos")).toArray()) recipients << to.toString();
    // Sorted so that a comparison does not depend on delivery order; duplicates stay.
    recipients.sort();
    return recipients;
}

WThreadInformation* PageFixture::SendInfo() const { return window->Watch()->WThreadSendMailingInfo; }

bool PageFixture::WaitForSendEnd() {
    QTimer* watch = window->TimerThreadSendMailing();
    // Each wait starts only if the one before succeeded, so a timeout skips the rest.
    return QTest::qWaitFor([watch] { return !BackgroundTimer::IsEnabled(watch); }, TestBudget(60000)) &&
           QTest::qWaitFor([this] { return !BusyTest::IsBusy(window, BusyScope::AllTasks); }, TestBudget(30000)) &&
           WaitForListsRead();
}

bool PageFixture::WaitForListsRead() {
    // Each look leaves a watcher that reports to nobody once the read has ended.
    const auto reading = [this] {
        // The archive is asked only when no profile read is running; the wait ends on a look that
        // finds both idle.
        return ListPrefetch::ProfilesBeingRead(window, [] {}) || ListPrefetch::ArchiveBeingRead(window, [] {});
    };
    const bool ended = QTest::qWaitFor([&reading] { return !reading(); }, TestBudget(60000));
    // The pages take the rows when their own watchers report, which the loop still holds.
    FlushEvents();
    return ended;
}

bool PageFixture::Settle(bool closeSendInfo) {
    // The result is kept while the clean-up below runs either way, so a timeout does not carry the
    // shown notes into the next test.
    const bool answered = QTest::qWaitFor([this] { return answers.Done(); }, TestBudget(10000));
    answers.shown.clear();
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    EditorPanel::SetFileChooser({});
    if (closeSendInfo)
        if (WThreadInformation* info = SendInfo()) info->close();
    return answered;
}

QString PageFixture::SourceFile(const QString& name, const QByteArray& bytes) {
    const QString path = m_files.filePath(name);
    // A name used twice overwrites the earlier file; an empty path means failure.
    return m_files.isValid() && WriteFile(path, bytes) ? path : QString();
}

void PageFixture::Drop(EditorPanel* panel, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The panel gets the data directly, without drag events, and it lives only until this call
    // returns.
    panel->Dropped(&data);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // An unreadable file and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList MenuEntries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* action : menu.actions()) entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    // The added terms differ in the byte after /Page, so one page object matches at most one of
    // them.
    return int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) + int(bytes.count("/Type /Page>")) +
           int(bytes.count("/Type /Page ")) - int(bytes.count("/Type /Pages "));
}
