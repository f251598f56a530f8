/*
 * Shows a page either directly or through a custom URL scheme, depending on its encoded size. For
 * the second way, Show leaves the bytes and a fresh address in a handler kept per profile, then
 * starts a load that the engine answers by calling the handler back. RegisterScheme has to run
 * beforehand, or Show falls back to direct loading. A separate part builds the reduced context
 * menu.
 */
#include "contentwindows/PreviewPages.h"

#include <QBuffer>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace PreviewPages {
namespace {
const QByteArray kScheme = QByteArrayLiteral("ondrelo-preview");

// Serves the one page last given to it, at its one address; any other address fails.
class LargePageHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // Show sets page and address together. Views that share a profile share this pair, so a newer
    // page makes the earlier address fail.
    QByteArray page;
    QUrl address;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestUrl() != address) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // As a child of the job, the buffer lives until the job is deleted.
        auto* body = new QBuffer(job);
        body->setData(page);
        // The charset has to match the toUtf8 conversion in Show.
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
    }
};

// One counter serves all views, so no two loads in a process get the same address.
quint64& PageNumber() {
    static quint64 number = 0;
    return number;
}
}  // namespace

void RegisterScheme() {
    if (SchemeRegistered()) return;
    QWebEngineUrlScheme scheme(kScheme);
    // Path syntax has no host part, which fits the "page/1" form of address that Show builds.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Neither local nor secure: the page reaches no local file.
    scheme.setFlags(QWebEngineUrlScheme::Flags());
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Looking up an unregistered name returns a scheme with an empty name.
bool SchemeRegistered() { return !QWebEngineUrlScheme::schemeByName(kScheme).name().isEmpty(); }

// Compares the scheme alone, so the address of a page since replaced still counts.
bool IsOwnAddress(const QUrl& address) { return address.scheme() == QLatin1String(kScheme); }

void Show(QWebEngineView* view, const QString& html) {
    if (!view) return;
    // Percent-encoding at most triples the size, so a page under 524288 bytes stays below the
    // 1572864 limit and the encoding need not be computed.
    const QByteArray bytes = html.toUtf8();
    // The data address holds the page percent-encoded: its length, not the page's, counts.
    if ((bytes.size() < kDirectLoadLimit / 3 || bytes.toPercentEncoding().size() < kDirectLoadLimit) ||
        !SchemeRegistered()) {
        // No location of its own: the page reaches no local file, relative addresses lead nowhere.
        view->setHtml(html, QUrl());
        return;
    }
    QWebEngineProfile* profile = view->page()->profile();
    auto* handler = const_cast<LargePageHandler*>(
        dynamic_cast<const LargePageHandler*>(profile->urlSchemeHandler(kScheme)));
    if (!handler) {
        // The profile is the parent, so the handler lasts as long as it and later large pages
        // reuse it.
        handler = new LargePageHandler(profile);
        profile->installUrlSchemeHandler(kScheme, handler);
    }
    handler->page = bytes;
    // Set before load, because the handler compares the incoming request with it.
    handler->address = QUrl(QString::fromLatin1(kScheme) + QStringLiteral(":page/") + QString::number(++PageNumber()));
    view->load(handler->address);
}

QMenu* ContextMenu(QWebEngineView* view) {
    auto* menu = new QMenu(view);
    menu->addAction(view->pageAction(QWebEnginePage::Copy));
    const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
    if (request && request->linkUrl().isValid())
        menu->addAction(view->pageAction(QWebEnginePage::CopyLinkToClipboard));
    menu->addSeparator();
    menu->addAction(view->pageAction(QWebEnginePage::SelectAll));
    return menu;
}

void RestrictContextMenu(QWebEngineView* view) {
    // Under this policy the view emits customContextMenuRequested instead of opening its own menu.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [view](const QPoint& position) {
        QMenu* menu = ContextMenu(view);
        // popup returns at once, so the menu deletes itself on closing; otherwise one would pile
        // up under the view per request.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view->mapToGlobal(position));
    });
}
}  // namespace PreviewPages
