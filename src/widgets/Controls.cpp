/*
 * Holds the behaviour that the control classes add to their Qt bases. Canvas hands its painting to
 * a stored handler, while BevelButton paints its face, caption and focus frame itself; their
 * setters store a value and call update(), so the change shows at the next paint. ModelListbox
 * starts on a placeholder model, which its owner later replaces through setModel.
 */
#include "widgets/Controls.h"

#include "widgets/ControlMaking.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStandardItemModel>
#include <QStylePainter>

Rectangle::Rectangle(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

ModelListbox::ModelListbox(QWidget* parent) : QTableView(parent), m_columnsOnly(new QStandardItemModel(this)) {
    QTableView::setModel(m_columnsOnly);
}

int ModelListbox::rowCount() const { return model() ? model()->rowCount() : 0; }
int ModelListbox::columnCount() const { return model() ? model()->columnCount() : 0; }
// Changes the placeholder model only; once the owner's model is installed, the visible columns
// come from that one.
void ModelListbox::setColumnCount(int columns) { m_columnsOnly->setColumnCount(columns); }

void ModelListbox::setModel(QAbstractItemModel* model) {
    QList<int> widths;
    // A new model makes the header set up its sections again, so the widths are read before the
    // change and put back after it. Going from 5 columns to 3 restores the first three widths and
    // drops the other two.
    for (int c = 0; c < horizontalHeader()->count(); ++c) widths << columnWidth(c);
    QTableView::setModel(model);
    for (int c = 0; c < widths.size() && c < horizontalHeader()->count(); ++c) setColumnWidth(c, widths[c]);
}

void ModelListbox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    Q_EMIT itemSelectionChanged();
}

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::SetPaintHandler(PaintHandler handler) {
    m_paint = std::move(handler);
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    // Without a handler nothing is drawn, and what lies beneath the canvas shows through.
    if (!m_paint) return;
    QPainter painter(this);
    m_paint(this, painter);
}

void PaintPictureScaled(QPainter& painter, const QPixmap& picture, const QRect& target) {
    if (picture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, picture.rect());
}

QPixmap GreyedFace(const QPixmap& face) {
    // Grey, and pale like the platform's own disabled buttons: a disabled button must
    // not look like the bright face of one that can be pressed.
    QImage image = face.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // Squeezes the grey value into 212 to 248: black gives 212, a mid grey of 128 gives
            // 230 and white gives 248. The alpha is kept below, which preserves the face's
            // outline.
            const int grey = 212 + qGray(pixel) * 36 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
    return QPixmap::fromImage(image);
}

BevelButton::BevelButton(QWidget* parent) : QPushButton(parent) {
    // Return is the window's business (it always means the first button), never
    // the focused button's.
    setAutoDefault(false);
    setDefault(false);
}

void BevelButton::SetFacePicture(const QPixmap& picture) {
    m_face = picture;
    update();
}

void BevelButton::SetCaptionIndent(int pixels) {
    m_indent = pixels;
    update();
}

void BevelButton::SetBold(bool bold) { ControlMaking::SetBold(this, bold); }

void BevelButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    if (m_face.isNull()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws just the bevel here; the caption follows further down, at the same
        // indent as over a face picture.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    } else if (isEnabled()) {
        // The face is drawn unscaled, one pixel in from the top left, so a picture of 258 by 20
        // leaves a one-pixel margin all round in a button of 260 by 22.
        painter.drawPixmap(QPoint(1, 1), m_face);
    } else {
        painter.drawPixmap(QPoint(1, 1), GreyedFace(m_face));
    }
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    // With the indent of 25 a button 260 wide leaves 235 pixels for the caption; a button narrower
    // than its indent gets a width of zero, not a negative one.
    const QRect textRect(m_indent, 0, qMax(0, width() - m_indent), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
