#pragma once
// The two menus of an HTML format bar (the main window's mail body pages and the
// template and scheduled-mailing editors): the thirteen tag snippets and the fonts.
// A snippet's lines and a font span each end with the platform's line end.
#include <QString>
#include <QStringList>

namespace FormatBarMenus {
// The captions of the tag menu, in menu order ("<br>", "<img>", ... "<hr>").
QStringList TagEntries();
// The text that the entry at index inserts; empty for an index outside the menu.
QString TagSnippet(int index);

// The fonts menu: of the installed families, those that equal (letter case ignored) one
// of the 21 web-safe names the menu offers, spelled as installed, each once, sorted.
QStringList FontEntries(const QStringList& installedFamilies);
// The 21 web-safe names themselves, in the menu's own order.
const QStringList& WebSafeFamilies();
// The span line of a chosen family: size 12px, the family as shown, without quotes.
QString FontSpan(const QString& family);
}  // namespace FormatBarMenus
