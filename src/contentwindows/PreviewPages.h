#pragma once
// What the program's HTML viewers share: showing a page of any size, and a context menu
// that offers copying only.
//
// The viewer's direct loading (setHtml) takes a page as a data address, which ends at
// about 2 MB: a larger page would stay blank. Such a page is served from memory under a
// scheme of the program's own, by a handler of the viewer's private profile, at an
// address that changes with every page. The scheme is neither local nor secure, so the
// page reaches no local file; nothing is written to disk. JavaScript stays as the viewer
// sets it (off).
//
// The viewer's own context menu would offer browser navigation (Back, Reload, Save page,
// View source); a preview is no browser, so its menu holds Copy, Select All and, over a
// link, Copy Link Address.
#include <QString>
#include <QUrl>

class QMenu;
class QWebEngineView;

namespace PreviewPages {
// Makes the scheme known; called once, before the application object exists (pages
// above the limit are shown directly, and stay blank, without it).
void RegisterScheme();
bool SchemeRegistered();

// Pages whose percent-encoded form reaches this many bytes go through the scheme.
constexpr qsizetype kDirectLoadLimit = 1536 * 1024;

// Shows html in view: directly when small, through the scheme of view's profile when large.
void Show(QWebEngineView* view, const QString& html);
// True for an address of a page that Show served through the scheme.
bool IsOwnAddress(const QUrl& address);

// Replaces view's context menu by the copy-only one.
void RestrictContextMenu(QWebEngineView* view);
// The copy-only menu for view at its last context-menu request (the caller owns it).
QMenu* ContextMenu(QWebEngineView* view);
}  // namespace PreviewPages
