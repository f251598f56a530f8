#pragma once
// The HTML preview: a mailing's subject and its HTML body rendered as a page, printable.
// The page shows the mailing only: JavaScript is off, local files are out of reach, and
// a link the user follows to an address of the usual internet schemes goes to the
// operating system's default application while the preview keeps the mailing.
#include "contenttools/PreviewNavigation.h"
#include "contentwindows/FormWindow.h"
#include "contentwindows/PreviewHTMLControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <functional>

class QPrinter;
class QWebEngineView;
class QWebEngineProfile;

class WPreviewHTML : public FormWindow {
    Q_OBJECT
public:
    // The open preview, or a new one (centred on the main screen).
    static WPreviewHTML* instance();

    // Shows the subject and renders the body; a preview that is open shows the new
    // mailing in place. Returns true.
    bool ShowMe(const QString& subject, const QString& html);

    const PreviewHTMLControls& ui() const { return m_ui; }
    QWebEngineView* HTMLContents() const { return m_view; }

    // Prints the page shown now on the given printer, which the window takes over;
    // Printed follows. Nothing happens while a print is in progress.
    void PrintTo(QPrinter* printer);

    // Where addresses for the operating system go: QDesktopServices unless a test
    // records them. Shared by every preview window.
    using Opener = std::function<void(const QUrl&)>;
    static void SetExternalOpener(Opener opener);
    // Opens an address with the operating system's default application.
    static void OpenExternally(const QUrl& address);

    ONDR_SAY_MEMBER(WPreviewHTML, SayTitle, "HTML Preview")

public Q_SLOTS:
    void BBClose_Action(BevelButton* control);
    void BBPrint_Action(BevelButton* control);

Q_SIGNALS:
    void Printed(bool success);

public:
    ~WPreviewHTML() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WPreviewHTML();

    PreviewHTMLControls m_ui;
    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    QPrinter* m_printer = nullptr;  // the printer of a print in progress (owned)
    bool m_closed = false;  // closed: it waits to be deleted and shows no other preview
};
