#include "widgets/MyStaticBasisTools.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace MyStaticBasisTools {

MyLine::MyLine(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MyLine::FitHeight() {
    if (Direction != u"Vertical" && height() != Thickness) resize(width(), Thickness);
}

void MyLine::Apply() {
    FitHeight();
    update();
}

void MyLine::paintEvent(QPaintEvent*) {
    if (Colour == QColor(0, 0, 0)) Colour = QColor(0xA0, 0xA0, 0xA0);
    FitHeight();
    // A pen of Thickness pixels drawn along the top (left) edge and past both ends
    // covers exactly this band of the control.
    QPainter painter(this);
    if (Direction == u"Horizontal")
        painter.fillRect(0, 0, width(), Thickness, Colour);
    else if (Direction == u"Vertical")
        painter.fillRect(0, 0, Thickness, height(), Colour);
}

MyProgressBar::MyProgressBar(QWidget* parent) : QWidget(parent) {
    m_timerHeartbeat.setParent(this);
    m_timerHeartbeat.setInterval(10);
    m_timerHeartbeat.setSingleShot(false);
    connect(&m_timerHeartbeat, &QTimer::timeout, this, &MyProgressBar::Heartbeat);
    m_timerHeartbeat.start();
}

void MyProgressBar::Heartbeat() { update(); }

int MyProgressBar::FilledWidth(int value, int maximum, int width) {
    const double percentage = double(value) * 100.0 / double(maximum);
    const double scaled = percentage * double(width);
    const double position = std::ceil(scaled / 100.0);
    int result;
    if (!(position < double(std::numeric_limits<int>::max())))
        result = width;
    else if (position < double(std::numeric_limits<int>::min()))
        result = std::numeric_limits<int>::min();
    else
        result = int(position);
    return result > width ? width : result;
}

void MyProgressBar::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(0, 0, w, h, BackgroundColour);
    if (Maximum != 0) {
        m_barCurrentPosition = FilledWidth(Value, Maximum, w);
        if (m_barCurrentPosition > 0) painter.fillRect(0, 0, m_barCurrentPosition, h, ForegroundColour);
    } else {
        m_xRunningPosition += 1;
        if (m_xRunningPosition > w) m_xRunningPosition = -40;
        painter.fillRect(m_xRunningPosition, 0, 40, h, ForegroundColour);
    }
}

}  // namespace MyStaticBasisTools
