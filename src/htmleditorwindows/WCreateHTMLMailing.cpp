// The editor window: construction, placement, preview cycle, toolbar, task menu, close.
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "windowing/WindowBuild.h"

#include "settings/Settings.h"

#include "contentwindows/PreviewPages.h"
#include "contentwindows/ViewerWindows.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/PrinterChoice.h"
#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageValues.h"
#include "htmleditor/PreviewLinks.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/ToolbarHTMLEditor.h"
#include "htmleditorwindows/WHTMLManageElements.h"
#include "htmleditorwindows/WHTMLPageSettings.h"
#include "menus/MenuBarMain.h"
#include "settings/AppState.h"
#include "storage/Identifiers.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/FileDialogTitles.h"
#include "widgets/SaveFileNames.h"
#include "widgets/WindowPlacement.h"
#include "widgets/ApplicationQuit.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The size of the form alone; the constructor adds the heights of the menu bar and the toolbar to
// it.
constexpr QSize kDesignSize(900, 520);

// Guarded pointers in the order of construction. A destroyed editor leaves a null entry behind,
// which stays until the next editor is constructed, so readers must skip nulls.
QList<QPointer<WCreateHTMLMailing>>& Editors() {
    static QList<QPointer<WCreateHTMLMailing>> editors;
    return editors;
}

// One opener for all editors, made on first use. It may be set to an empty function; a clicked
// link then leads nowhere.
WCreateHTMLMailing::LinkOpener& Opener() {
    static WCreateHTMLMailing::LinkOpener opener = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    return opener;
}

WCreateHTMLMailing::FileChooser& Chooser() {
    static WCreateHTMLMailing::FileChooser chooser = [](QWidget* parent, bool save, const QString& folder,
                                                        const QString& filter, const QString& suggested) {
        // With the folder "/home/me" and the suggestion "page.html" the dialog starts at
        // "/home/me/page.html"; without a suggestion it starts in the folder.
        const QString start = suggested.isEmpty() ? folder : folder + u'/' + suggested;
        return save ? SaveFileNames::ChooseSaveFile(parent, QString(), start, filter)
                    : QFileDialog::getOpenFileName(parent, FileDialogTitles::Open(), start, filter);
    };
    return chooser;
}

// Has no default, unlike the two services above: it stays empty until SetElementWindowOpener is
// called, and OpenElementWindow checks for that.
WCreateHTMLMailing::ElementWindowOpener& ElementWindows() {
    static WCreateHTMLMailing::ElementWindowOpener opener;
    return opener;
}

// The preview's page: loads the generated page it is given and nothing else. A link
// of the usual internet schemes goes to the operating system.
class EditorPreviewPage : public QWebEnginePage {
public:
    EditorPreviewPage(QWebEngineProfile* profile, QObject* parent, bool popup = false)
        : QWebEnginePage(profile, parent), m_popup(popup) {}
    // Lets exactly one coming main-frame navigation through. It has to be called right before each
    // load of a generated page, or that load is refused like any other.
    void ExpectOwnPage() { m_ownPagePending = true; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // A link click does not use up the permission, so a click that arrives between
        // ExpectOwnPage and the load cannot take the place of the generated page.
        if (m_ownPagePending && isMainFrame && !m_popup && type != NavigationTypeLinkClicked) {
            m_ownPagePending = false;
            return true;
        }
        // A popup page exists just to learn one address. It is deleted later and not here, because
        // its own code is still running.
        if (m_popup) deleteLater();
        // Requests of embedded frames are refused without being handed on; otherwise a page could
        // open the browser merely by being shown.
        if (isMainFrame && PreviewLinks::IsHandedToSystem(url.toString()) && Opener()) Opener()(url);
        return false;
    }
    // A link that asks for a new window gets this page without a view. Its first navigation
    // request brings the address, which goes to the system before the page removes itself.
    QWebEnginePage* createWindow(WebWindowType) override { return new EditorPreviewPage(profile(), parent(), true); }

private:
    bool m_popup;
    bool m_ownPagePending = false;
};
}  // namespace

void WCreateHTMLMailing::RegisterPreviewScheme() { PreviewPages::RegisterScheme(); }

void WCreateHTMLMailing::SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }
void WCreateHTMLMailing::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }
void WCreateHTMLMailing::SetElementWindowOpener(ElementWindowOpener opener) { ElementWindows() = std::move(opener); }
bool WCreateHTMLMailing::HasElementWindows() { return bool(ElementWindows()); }

QList<WCreateHTMLMailing*> WCreateHTMLMailing::OpenEditors() {
    QList<WCreateHTMLMailing*> open;
    // A closed window is deleted later by the event loop, so for a while it still exists; m_closed
    // keeps it out of the list during that time.
    for (const auto& editor : std::as_const(Editors()))
        if (editor && !editor->m_closed) open << editor.data();
    return open;
}

WCreateHTMLMailing::WCreateHTMLMailing()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      m_toolbar(new ToolbarHTMLEditor(this)),
      // Off the record: the preview keeps no cookies, cache or history on disk.
      m_profile(new QWebEngineProfile(this)),
      m_view(new QWebEngineView(Form())) {
    setObjectName(QStringLiteral("WCreateHTMLMailing"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowPlacement::PrefixedTitle(EditorTexts::SayTitle()));
    // Comparing with a null guarded pointer removes the entries of all editors destroyed since,
    // which keeps the list from growing.
    Editors().removeAll(QPointer<WCreateHTMLMailing>());
    Editors().append(this);

    // The toolbar runs across the top, between the menu bar and the form.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_toolbar);
    connect(m_toolbar, &ToolbarHTMLEditor::ButtonClicked, this, &WCreateHTMLMailing::TBHTMLEditor_Action);

    // The view is the page's parent, so deleting the view in the destructor deletes the page too.
    auto* page = new EditorPreviewPage(m_profile, m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    m_view->setPage(page);
    PreviewPages::RestrictContextMenu(m_view);
    Registry().Register(QStringLiteral("HVPageContents"), m_view);

    WindowBuild::Build(this, Registry(), m_ui);
    SetFormLimits(QSize(650, 250), QSize(32000, 32000));
    resize(kDesignSize.width(), kDesignSize.height() + MenuBar()->sizeHint().height() + m_toolbar->sizeHint().height());

    // The handler is handed to the shared menu bar, so it holds the view through a guarded pointer
    // and does nothing once the view is gone.
    MenuBarMain::instance().AddEditServer(m_view, [view = QPointer<QWebEngineView>(m_view)](const QString& item) {
        if (!view) return;
        if (item == u"EditCut") view->triggerPageAction(QWebEnginePage::Cut);
        else if (item == u"EditCopy") view->triggerPageAction(QWebEnginePage::Copy);
        else if (item == u"EditPaste") view->triggerPageAction(QWebEnginePage::Paste);
        else if (item == u"EditSelectAll") view->triggerPageAction(QWebEnginePage::SelectAll);
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this] {
        UpdateSign();
        m_ui.CSignForm->update();
        Q_EMIT PreviewLoaded();
    });
    // A navigation the page cannot veto (a blank page) takes the preview back at once.
    connect(m_view, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        // Data addresses and the preview scheme's own are the ones ShowPreview leads to; reacting
        // to them would reload without end. The zero timer lets the view finish the current change
        // before a new load starts.
        if (!url.isEmpty() && url.scheme() != u"data" && !PreviewPages::IsOwnAddress(url))
            QTimer::singleShot(0, this, [this] { ShowPreview(); });
    });
    // Printing runs on after PrintTo returns and needs the printer until this signal. Clearing
    // m_printer is also what allows the next print.
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool success) {
        delete m_printer;
        m_printer = nullptr;
        Q_EMIT Printed(success);
    });
    connect(&m_generation, &QFutureWatcherBase::finished, this, &WCreateHTMLMailing::GenerationFinished);

    // 40 pixels below the centre of the main screen, shifted by up to 20 pixels each way
    // so that editors opened one after another do not cover each other exactly.
    const QSize screen = WindowPlacement::MainScreenSize();
    // On a screen 1080 pixels high this is 540 - 260 + 40 = 320 plus 0 to 20, so the top lies
    // between 320 and 340.
    const int top = int(screen.height() / 2.0 - kDesignSize.height() / 2.0 + 40) + QRandomGenerator::global()->bounded(21);
    const int left = int(screen.width() / 2.0 - kDesignSize.width() / 2.0) + QRandomGenerator::global()->bounded(21);
    MoveFormTo(QPoint(left, top));
}

WCreateHTMLMailing::~WCreateHTMLMailing() {
    // A generation may still be running in the background; its end must not call
    // GenerationFinished on a window that is half destroyed.
    m_generation.disconnect(this);
    // The page goes before the profile it was made with.
    delete m_view;
    m_view = nullptr;
    // Still set only if the window goes while a print is under way; otherwise it is null and this
    // does nothing.
    delete m_printer;
}

bool WCreateHTMLMailing::ShowMe1(MailingForm origin, MailingTarget* target) {
    MyOrigin = origin;
    // A target given by the opener wins over the registered one. Both may be missing; the editor
    // then opens all the same and Target() is nullptr.
    m_target = target ? target : MailingTargets::Find(origin);
    if (m_target) {
        m_targetRecord = m_target->ShownRecord();
        // A record saved under a new key is still the record the page is for.
        connect(m_target, &MailingTarget::RecordRenamed, this, [this](const QString& from, const QString& to) {
            // If the page was begun for "A" and "A" is saved as "B", the editor now follows "B";
            // the renaming of some other record changes nothing here.
            if (from == m_targetRecord) m_targetRecord = to;
        });
    }
    InitializeDocument();
    show();
    raise();
    activateWindow();
    return true;
}

// --- page document and preview ----------------------------------------------------------

void WCreateHTMLMailing::InitializeDocument() {
    // Replaces the page without asking, so a caller that could lose the user's changes has to ask
    // first, as the toolbar's handler does.
    PageContents = PageDocument::NewPage(CreateUniqueIdentifier(true, false, false));
    CreateMailing();
    FlagUnsavedModifications = false;
    FlagRecordSaved = false;
    UpdateSign();
}

bool WCreateHTMLMailing::CreateMailing() {
    // Empty texts mark the result as outdated until the generation ends. m_lastGood is left alone,
    // so the preview can still be shown again meanwhile.
    MailingContents = QStringList{QString(), QString()};
    ++m_requested;
    // One generation at a time: a request made meanwhile is served when it ends.
    if (!m_generating) StartGeneration();
    return true;
}

bool WCreateHTMLMailing::Generating() const { return m_generating; }

void WCreateHTMLMailing::StartGeneration() {
    m_generating = true;
    // Remembers which request this run serves; GenerationFinished compares the two numbers to see
    // whether the page has changed since.
    m_running = m_requested;
    m_generation.setFuture(PageGeneration::GeneratePageConcurrently(PageContents));
}

void WCreateHTMLMailing::GenerationFinished() {
    // Example: run 1 is going and two more changes raise m_requested to 3. When run 1 ends, 1
    // differs from 3, so one new run starts for request 3 and request 2 never gets a run of its
    // own.
    if (m_running != m_requested) {  // the page changed meanwhile: this result is dropped
        StartGeneration();
        return;
    }
    // Cleared before the result is checked, so that after a failed generation the next change can
    // start a new one.
    m_generating = false;
    const PageGeneration::GeneratedPage result = m_generation.result();
    if (!result.ok) {
        // The preview keeps what it showed; so does the result.
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WCreateHTMLMailing.CreateMailing: ") + result.error);
        // Before the first success this is a pair of empty texts. Generated is not emitted on this
        // path, so a listener must not wait for it after a failure.
        MailingContents = m_lastGood;
        return;
    }
    MailingContents = QStringList{result.page, result.transcript};
    // Must be set before ShowPreview, which reads m_lastGood and not MailingContents.
    m_lastGood = MailingContents;
    ShowPreview();
    Q_EMIT Generated();
}

// Works on the calling thread and returns when the page is done, for callers that need the result
// at once. It does not emit Generated; the return value tells the outcome.
bool WCreateHTMLMailing::GenerateNow() {
    const PageGeneration::GeneratedPage result = PageGeneration::GeneratePage(PageContents);
    if (!result.ok) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WCreateHTMLMailing.CreateMailing: ") + result.error);
        return false;
    }
    // A generation still running serves an older page: its result is dropped.
    if (m_generating) ++m_requested;
    MailingContents = QStringList{result.page, result.transcript};
    m_lastGood = MailingContents;
    ShowPreview();
    return true;
}

// Shows the page again without generating it. The cast relies on the constructor having given the
// view an EditorPreviewPage.
void WCreateHTMLMailing::ShowPreview() {
    // No location of its own: the page reaches no local file, and relative addresses lead nowhere.
    static_cast<EditorPreviewPage*>(m_view->page())->ExpectOwnPage();
    // The last complete result (during a generation MailingContents is still empty), of
    // any size: a large page comes through the preview scheme.
    PreviewPages::Show(m_view, m_lastGood.value(0));
}

void WCreateHTMLMailing::UpdateSign() { m_ui.BBCreateMailing->setEnabled(!PageDocument::IsEmpty(PageContents)); }

// Paints the sign: green when the page has elements, red when it is empty. The outline covers the
// pixels 0 to 40 across and 0 to 20 down, so the filling from 1 to 39 and 1 to 19 leaves it
// visible.
void WCreateHTMLMailing::CSignForm_Paint(Canvas*, QPainter& g) {
    const bool filled = !PageDocument::IsEmpty(PageContents);
    g.setPen(QColor(160, 160, 160));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    g.fillRect(1, 1, 39, 19, filled ? QColor(178, 243, 226) : QColor(255, 112, 112));
    m_ui.BBCreateMailing->setEnabled(filled);
}

void WCreateHTMLMailing::BBRefresh_Action(BevelButton*) { ShowPreview(); }

// Both flags matter to closeEvent, which asks only when the page is changed and not saved. If
// FlagRecordSaved stayed set, a change made after saving would be lost on closing without a
// question.
void WCreateHTMLMailing::AcceptChange() {
    FlagUnsavedModifications = true;
    FlagRecordSaved = false;
    CreateMailing();
}

// --- toolbar ------------------------------------------------------------------------------

bool WCreateHTMLMailing::OpenElementWindow(int type, int id) {
    // Returns false both when no opener is installed and when the number is not an element kind,
    // so the caller then leaves the page unchanged and unmarked.
    if (!ElementWindows() || !PageDocument::IsKind(type)) return false;
    return ElementWindows()(this, type, id);
}

void WCreateHTMLMailing::TBHTMLEditor_Action(ToolbarHTMLEditor::Button button) {
    using Button = ToolbarHTMLEditor::Button;
    if (button == Button::NewDocument) {
        if (FlagUnsavedModifications &&
            !WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmActionHeadline(),
                                                SayProject::WindowConfirmHTMLNewsletterNewPage(), Say1::Proceed(),
                                                Say1::Cancel()))
            return;
        InitializeDocument();
        return;
    }
    const int kind = ToolbarHTMLEditor::KindOf(button);
    // A kind of 0 or more means one of the add buttons. Number 0 asks for a new element, and the
    // page is marked changed only if the element window reports that it must be regenerated.
    if (kind >= 0) {
        if (OpenElementWindow(kind, 0)) AcceptChange();
        return;
    }
    if (button == Button::ManageElements) {
        if (PageDocument::TotalElements(PageContents) == 0) {
            WGenericOneButtonDialogue::instance()->ShowMe(this,
                                                          SayProject::WindowNotificationNoPageElementsFoundHeadline(),
                                                          SayProject::WindowNotificationNoPageElementsFoundMessage(),
                                                          Say1::Okay());
            return;
        }
        // Only a page that changed counts as a change: opening and closing these windows
        // leaves a saved project saved.
        const QVariantMap before = PageContents;
        if (WHTMLManageElements::instance(this)->ShowMe(this) && PageContents != before) AcceptChange();
        return;
    }
    if (button == Button::PageSettings) {
        const QVariantMap before = PageContents;
        if (WHTMLPageSettings::instance(this)->ShowMe(this) && PageContents != before) AcceptChange();
    }
}

// --- task menu ----------------------------------------------------------------------------

void WCreateHTMLMailing::BBTasks_Open(BevelButton* control) {
    QMenu* menu = control->menu();
    if (!menu) return;
    // The menu is filled anew at each opening; without clearing it first, the rows would appear
    // once more every time.
    menu->clear();
    menu->addAction(EditorTexts::SayTaskLoadProject());
    menu->addAction(EditorTexts::SayTaskSaveProject());
    menu->addSeparator();
    menu->addAction(EditorTexts::SayExportSourceHTML());
    menu->addAction(EditorTexts::SayExportSourceText());
    menu->addAction(EditorTexts::SayTaskPrintDocument());
}

void WCreateHTMLMailing::BBTasks_Action(BevelButton* control, QAction* item) {
    control->setEnabled(false);
    control->repaint();
    // Rows are recognised by their caption, so BBTasks_Open must take its texts from the same
    // EditorTexts functions. A missing item gives an empty text.
    const QString row = item ? item->text() : QString();
    if (row == EditorTexts::SayTaskLoadProject()) {
        LoadDocument();
    } else if (row == EditorTexts::SayTaskSaveProject()) {
        SaveDocument();
    } else if (row == EditorTexts::SayExportSourceHTML()) {
        ExportSourceHTML();
    } else if (row == EditorTexts::SayExportSourceText()) {
        ExportSourceText();
    } else if (row == EditorTexts::SayTaskPrintDocument()) {
        auto* printer = new QPrinter(QPrinter::HighResolution);
        // On acceptance PrintTo takes the printer over and it must not be touched here again;
        // after a cancelled dialog it is still ours to delete.
        if (PrinterChoice::Ask(*printer, this, this)) PrintTo(printer);
        else delete printer;
    }
    control->setEnabled(true);
    control->repaint();
}

void WCreateHTMLMailing::PrintTo(QPrinter* printer) {
    // A set m_printer means that a print is still running. The new printer is deleted because the
    // window owns it from the call on, even when it is turned down.
    if (m_printer) {  // one print at a time
        delete printer;
        return;
    }
    m_printer = printer;
    m_view->print(printer);
}

// --- closing ------------------------------------------------------------------------------

void WCreateHTMLMailing::BBClose_Action(BevelButton*) { close(); }

bool WCreateHTMLMailing::event(QEvent* event) {
    // PutOff sees every event first; when it returns true the event counts as handled and
    // FormWindow does not get it.
    return ViewerWindows::PutOff(this, event) || FormWindow::event(event);
}

void WCreateHTMLMailing::closeEvent(QCloseEvent* event) {
    // The tests run from left to right, so the question appears only for a changed, unsaved page
    // and not while the program quits without questions.
    if (!ApplicationQuit::WithoutQuestions() && FlagUnsavedModifications && !FlagRecordSaved &&
        !WGenericTwoButtonDialogue::ConfirmDiscard(this, SayProject::WindowDiscardHTMLEditorWindowMessage())) {
        event->ignore();
        return;
    }
    // Set before the target is called, so that OpenEditors already leaves this window out if the
    // form asks for the open editors.
    m_closed = true;
    // The opener may open an editor again; an editor opened on a file has no opener.
    if (m_target && MyOrigin) m_target->EnableAssistantButton();
    FormWindow::closeEvent(event);
}

QString WCreateHTMLMailing::ChooseFile(bool save, const QString& filter, const QString& suggestedName) {
    const QString chosen = Chooser() ? Chooser()(this, save, GetLastNativePath(), filter, suggestedName) : QString();
    if (!save) return chosen;
    // A project or page over one of the program's own files is refused, as if cancelled.
    const QString target = SaveFileNames::WithTypeSuffix(chosen, filter);
    return OwnFileNote::Accepts(this, target) ? target : QString();
}
