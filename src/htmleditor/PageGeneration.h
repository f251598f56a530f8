#pragma once
// HTML page generation: turns a copy of the HTML editor's page document into the
// finished page (one HTML document) and its plain-text transcript. A pure function of
// its input (apart from the localized texts it writes), so it may run on a worker
// thread through QtConcurrent.
//
// The page document is a dictionary with the page settings ("PageTitle", "PageWidth",
// …, "TotalPageElements") and one element dictionary per element under "Element1",
// "Element2", …; values may be text, whole numbers or Booleans.
#include <QFuture>
#include <QString>
#include <QVariantMap>

namespace PageGeneration {

using PageContents = QVariantMap;
using ElementContents = QVariantMap;

struct GeneratedPage {
    bool ok = false;
    QString page;        // the HTML document, lines ending with "\n"
    QString transcript;  // its plain-text version
    // On failure: the element whose dictionary was unusable (0: the page settings),
    // the key that was missing or unusable, and a line for the log.
    int element = 0;
    QString key;
    QString error;
};

GeneratedPage GeneratePage(const PageContents& page);
// The same on a worker thread; the copy of the page document is taken at the call.
QFuture<GeneratedPage> GeneratePageConcurrently(const PageContents& page);

// The opening of an element's block (two nested divisions with the element's layout).
// Empty, with missingKey set, when the element lacks a key it needs.
QString GeneratePageDIVElement(const ElementContents& element, QString* missingKey = nullptr);

// "22,62,255" -> "#163EFF". Parts are clamped to 0–255 (a part that is no number
// counts as 0); a colour of fewer than three parts is read as the fallback instead.
QString ConvertColourToHTML(const QString& colour, const QString& fallback = QStringLiteral("0,0,0"));

// A styled text in RTF form as HTML: one span per style run (colour, font, size;
// b, i, u), line ends as <br>, tabs as non-breaking spaces, text escaped; with
// detectLinks, web addresses become links. Not RTF: the empty text.
QString ConvertRTFToHTML(const QString& rtf, bool detectLinks);

// Raw HTML as plain text: line ends dropped, <br> as line ends, comments and tags
// removed, character references decoded.
QString ConvertHTMLToText(const QString& html);

}  // namespace PageGeneration
