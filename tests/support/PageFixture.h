#pragma once
// The fixture of the page tests: the record fixture's temporary home, encrypted
// databases and main window, with the mail library and the send journal open and the
// start page's statistics timer off (it would count behind the test's back); the SMTP
// test server on loopback started when a test asks for it, the settings pointed at it;
// the page answers, the send's end, and the files a test hands to the program.
#include "activity/WThreadInformation.h"
#include "pages/EditorPanel.h"
#include "pages/PageAnswers.h"
#include "pages/RecordPages.h"
#include "records/RecordFixture.h"
#include "support/MailServers.h"
#include "support/TestTime.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

class PageFixture : public RecordFixture {
public:
    PageFixture() = default;
    ~PageFixture();
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    // The databases, the window and the send journal; the statistics timer off.
    bool Open();

    template <class P>
    P* Page() const {
        return window->PageObject<P>();
    }
    QWidget* Control(const QString& name) const { return qobject_cast<QWidget*>(window->Controls().Lookup(name)); }
    // A control's place within the window's client area.
    QRect WindowRect(const QWidget* control) const;
    // Resizes the window to this client area and waits until the layout follows.
    bool Resize(const QSize& client);

    // ---- Mail ------------------------------------------------------------------------------
    // A server without encryption; it asks for this log-in (also on the plain connection)
    // when one is given.
    static SmtpTestServer::Options PlainSmtp(const QString& user = QString(), const QString& password = QString());
    // Starts a server (the one started before goes); the test certificates are made on first use.
    bool StartSmtp(const SmtpTestServer::Options& options = PlainSmtp());
    QString SmtpError() const { return m_smtpError; }
    // The server last started (StartSmtp first).
    SmtpTestServer& Smtp() const { return *m_smtp; }
    const TestCertificates& Certificates();
    // The settings of a program that sends through the running server with this log-in:
    // the test addresses, loopback without encryption, the plain network check.
    void UseSmtpSettings(const QString& user, const QString& password);
    // The messages the server accepted from envelope number from on; none without a server.
    QList<QJsonObject> Envelopes(qsizetype from = 0) const {
        return m_smtp ? m_smtp->Envelopes().mid(from) : QList<QJsonObject>();
    }
    // How many messages the server accepted (cheap enough for every turn of the event loop).
    qsizetype EnvelopeCount() const { return m_smtp ? m_smtp->EnvelopeCount() : 0; }
    // Every recipient of those messages, sorted.
    QStringList Recipients(qsizetype from = 0) const;

    // ---- The send ------------------------------------------------------------------------
    WThreadInformation* SendInfo() const;
    // Waits until the send's watch timer has stopped, no task counts as busy, and the
    // lists that the end reads aside have come and are shown.
    bool WaitForSendEnd();
    // Waits until no profile or archive list is being read aside and the pages have taken
    // the rows.
    bool WaitForListsRead();

    // ---- Between tests --------------------------------------------------------------------
    PageAnswers answers;
    // Waits until every queued answer was given and forgets what was shown; ends a quit
    // and a stand-in file dialog; closes the send's activity window unless told not to.
    // False when an answer was left.
    bool Settle(bool closeSendInfo = true);

    // ---- Files -----------------------------------------------------------------------------
    // A file outside the home, as one the user picks.
    QString SourceFile(const QString& name, const QByteArray& bytes = "data");
    // The folder of those files (empty when it could not be made), or a path within it.
    QString SourcePath(const QString& name = QString()) const { return name.isEmpty() ? m_files.path() : m_files.filePath(name); }
    // Files dropped onto an editor's attachment list.
    static void Drop(EditorPanel* panel, const QStringList& paths);
    // A fresh, empty editor window of the kind, shown: an open one is closed unasked first.
    template <class Editor>
    static Editor* FreshEditor() {
        // A close while the editor's add commits comes with the commit's end.
        if (CloseEditor<Editor>())
            (void)QTest::qWaitFor(
                [] {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    return !Editor::IfOpen();
                },
                TestBudget(10000));
        Editor* editor = Editor::instance();
        editor->show();
        return editor;
    }
    // Closes the open editor window of the kind unasked; false when none was open.
    template <class Editor>
    static bool CloseEditor() {
        Editor* open = Editor::IfOpen();
        if (!open) return false;
        open->FlagRecordSaved = true;
        open->close();
        return true;
    }

private:
    std::unique_ptr<TestCertificates> m_certificates;
    std::unique_ptr<SmtpTestServer> m_smtp;
    QString m_smtpError;
    QTemporaryDir m_files;
    bool m_journalOpen = false;
};

bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);
// A menu's entries as shown, "-" for a separator.
QStringList MenuEntries(const QMenu& menu);
// The pages of a PDF file the program wrote; -1 when it cannot be read.
int PdfPages(const QString& path);

// The base of a page test class: the fixture, and the window, controls, answers and the
// send as the test functions use them.
class PageTest : public QObject {
protected:
    WMain* Window() const { return m_fixture.window; }
    const WMainControls& ui() const { return m_fixture.ui(); }
    WThreadInformation* Info() const { return m_fixture.SendInfo(); }
    QTimer* WatchTimer() const { return m_fixture.window->TimerThreadSendMailing(); }
    bool WaitForEnd() { return m_fixture.WaitForSendEnd(); }
    QWidget* Control(const QString& name) const { return m_fixture.Control(name); }
    QRect WindowRect(const QWidget* control) const { return m_fixture.WindowRect(control); }
    void Resize(const QSize& client) { QVERIFY(m_fixture.Resize(client)); }
    // Every page read again from the files.
    void RefreshEveryPage() {
        QVERIFY(Window()->RefreshTabs({.mailing = true, .userProfiles = true, .lists = true, .archive = true,
                                       .languages = true, .templates = true, .scheduler = true}));
        QVERIFY(RecordFixture::ProfileListRead());
    }
    // Every page read again, and the record selected and shown on its page.
    template <class P>
    void ShowOnPage(const QString& key) {
        RefreshEveryPage();
        P* page = m_fixture.Page<P>();
        RecordPages::SelectRow(page->RecordList(), page->RowOfKey(key));
        QVERIFY(Window()->ShowRecord(page->PageId(), key));
    }

    PageFixture m_fixture;
    PageAnswers& m_answers = m_fixture.answers;
};
