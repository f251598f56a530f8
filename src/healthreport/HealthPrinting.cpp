/*
 * Prints a text document by laying out a private copy at the printer's resolution and drawing it
 * once per page, each time shifted up by one more block and clipped to that block.
 */
#include "healthreport/HealthPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace HealthPrinting {
namespace {
constexpr qreal kBlockWidth = 520;
constexpr qreal kBlockHeight = 760;
constexpr qreal kOrigin = 20;
}  // namespace

bool PrintStyledText(const QTextDocument& document, QPrinter* printer) {
    QPainter painter;
    if (!painter.begin(printer)) return false;
    // The layout numbers are points; the printer draws in its own device units.
    const qreal scale = printer->resolution() / 72.0;
    // Layout device and width are changed on a clone, so a document shown on screen keeps its own
    // layout.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(printer);
    copy->setTextWidth(kBlockWidth * scale);
    const qreal blockHeight = kBlockHeight * scale;
    const qreal total = copy->documentLayout()->documentSize().height();
    // A height of 1600 points gives ceil(1600 / 760) = 3 pages; an empty document still gives one.
    const int pages = qMax(1, int(std::ceil(total / blockHeight)));
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer->newPage()) return false;
        painter.save();
        // On page 1 the vertical shift is 20 - 760 = -740 points, so document position 760 lands
        // at 20.
        painter.translate(kOrigin * scale, kOrigin * scale - page * blockHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * blockHeight, kBlockWidth * scale, blockHeight);
        // Set after the translation, so the rectangle is in document coordinates, like the
        // layout's own clip.
        painter.setClipRect(context.clip);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}
}  // namespace HealthPrinting
