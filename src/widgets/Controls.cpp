#include "widgets/Controls.h"

#include "widgets/ControlMaking.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

Rectangle::Rectangle(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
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
    if (!m_paint) return;
    QPainter painter(this);
    m_paint(this, painter);
}

void PaintPictureScaled(QPainter& painter, const QPixmap& picture, const QRect& target) {
    if (picture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, picture.rect());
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
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    } else {
        painter.drawPixmap(QPoint(1, 1), m_face);
    }
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const QRect textRect(m_indent, 0, qMax(0, width() - m_indent), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
