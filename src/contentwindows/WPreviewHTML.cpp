#include "contentwindows/WPreviewHTML.h"
#include "windowing/WindowBuild.h"

#include "settings/Settings.h"
#include "widgets/SingleWindow.h"

#include "contenttools/PreviewBody.h"
#include "contentwindows/PreviewPages.h"
#include "contentwindows/ViewerWindows.h"
#include "dialogs/PrinterChoice.h"
#include "menus/MenuBarMain.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

namespace {
WPreviewHTML::Opener& ExternalOpener() {
    static WPreviewHTML::Opener opener = [](const QUrl& address) { QDesktopServices::openUrl(address); };
    return opener;
}

constexpr QSize kDesignSize(900, 500);

// The page of the preview: loads the mailing it is given and nothing else.
class PreviewPage : public QWebEnginePage {
public:
    // popup: a page made for a link that asked for a new window; it never shows
    // anything, and goes when that link has been decided.
    PreviewPage(QWebEngineProfile* profile, QObject* parent, bool popup = false)
        : QWebEnginePage(profile, parent), m_popup(popup) {}

    // Set just before the preview loads its own mailing.
    void ExpectOwnPage() { m_ownPagePending = true; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        using PreviewNavigation::Origin;
        Origin origin = Origin::Other;
        if (m_ownPagePending && isMainFrame && !m_popup && type != NavigationTypeLinkClicked) {
            m_ownPagePending = false;
            origin = Origin::OwnPage;
        } else if (isMainFrame && (type == NavigationTypeLinkClicked || m_popup)) {
            // A new window can only come from a link or form the user chose (scripts are off).
            origin = Origin::LinkClicked;
        }
        const auto decision = PreviewNavigation::Decide(url, origin);
        if (decision == PreviewNavigation::Decision::OpenExternally) WPreviewHTML::OpenExternally(url);
        if (m_popup) deleteLater();
        return decision == PreviewNavigation::Decision::Load;
    }

    QWebEnginePage* createWindow(WebWindowType) override { return new PreviewPage(profile(), parent(), true); }

private:
    bool m_popup;
    bool m_ownPagePending = false;
};
}  // namespace

WPreviewHTML* WPreviewHTML::instance() {
    return SingleWindow<WPreviewHTML>::Get([](const WPreviewHTML& open) { return open.m_closed; },
                                           [] { return new WPreviewHTML(); });
}

void WPreviewHTML::SetExternalOpener(Opener opener) { ExternalOpener() = std::move(opener); }

void WPreviewHTML::OpenExternally(const QUrl& address) {
    if (ExternalOpener()) ExternalOpener()(address);
}

WPreviewHTML::WPreviewHTML()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      // Off the record: the preview keeps no cookies, cache or history on disk.
      m_profile(new QWebEngineProfile(this)),
      m_view(new QWebEngineView(Form())) {
    setObjectName(QStringLiteral("WPreviewHTML"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    setAttribute(Qt::WA_DeleteOnClose);
    SetFormLimits(QSize(600, 250), QSize(32000, 32000));

    auto* page = new PreviewPage(m_profile, m_view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    m_view->setPage(page);
    PreviewPages::RestrictContextMenu(m_view);
    Registry().Register(QStringLiteral("HTMLContents"), m_view);

    WindowBuild::Build(this, Registry(), m_ui, [&] {
        m_ui.TFSubject->setReadOnly(true);
        QPalette white = m_ui.TFSubject->palette();
        white.setColor(QPalette::Base, Qt::white);
        m_ui.TFSubject->setPalette(white);
    });

    // The Edit menu's commands reach the page while the viewer has the focus.
    MenuBarMain::instance().AddEditServer(m_view, [view = QPointer<QWebEngineView>(m_view)](const QString& item) {
        if (!view) return;
        if (item == u"EditUndo") view->triggerPageAction(QWebEnginePage::Undo);
        else if (item == u"EditCut") view->triggerPageAction(QWebEnginePage::Cut);
        else if (item == u"EditCopy") view->triggerPageAction(QWebEnginePage::Copy);
        else if (item == u"EditPaste") view->triggerPageAction(QWebEnginePage::Paste);
        else if (item == u"EditSelectAll") view->triggerPageAction(QWebEnginePage::SelectAll);
    });
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool success) {
        delete m_printer;
        m_printer = nullptr;
        Q_EMIT Printed(success);
    });

    // Centred on the main screen (its full size, not the available area).
    const QSize screen = WindowPlacement::MainScreenSize();
    MoveFormTo(QPoint(int(std::lround(screen.width() / 2.0 - kDesignSize.width() / 2.0)),
                      int(std::lround(screen.height() / 2.0 - kDesignSize.height() / 2.0))));
}

bool WPreviewHTML::event(QEvent* event) { return ViewerWindows::PutOff(this, event) || FormWindow::event(event); }

void WPreviewHTML::closeEvent(QCloseEvent* event) {
    FormWindow::closeEvent(event);
    if (event->isAccepted()) m_closed = true;
}

WPreviewHTML::~WPreviewHTML() {
    // The page goes before the profile it was made with.
    delete m_view;
    m_view = nullptr;
    delete m_printer;
}

bool WPreviewHTML::ShowMe(const QString& subject, const QString& html) {
    m_ui.TFSubject->setText(subject);
    m_ui.TFSubject->setCursorPosition(0);
    static_cast<PreviewPage*>(m_view->page())->ExpectOwnPage();
    // Any size: a body above the viewer's direct limit comes through the preview scheme.
    // Its conditional blocks show as a preview mail shows them.
    PreviewPages::Show(m_view, PreviewBody::Html(html));
    show();
    raise();
    activateWindow();
    return true;
}

void WPreviewHTML::PrintTo(QPrinter* printer) {
    if (m_printer) {  // one print at a time
        delete printer;
        return;
    }
    m_printer = printer;
    m_view->print(printer);
}

void WPreviewHTML::BBClose_Action(BevelButton*) { close(); }

void WPreviewHTML::BBPrint_Action(BevelButton*) {
    if (m_printer) return;
    auto* printer = new QPrinter(QPrinter::HighResolution);
    if (!PrinterChoice::Ask(*printer, this, this)) {
        delete printer;
        return;
    }
    PrintTo(printer);
}
