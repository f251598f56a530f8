#include "storage/gui/HealthAnchors.h"

void HealthAnchors::Add(QWidget* control, const QRect& rect, Qt::Edges locks) {
    control->setGeometry(rect);
    m_entries.append(Entry{control, rect, locks});
}

void HealthAnchors::Apply(QSize windowSize) const {
    const int dw = windowSize.width() - m_design.width();
    const int dh = windowSize.height() - m_design.height();
    for (const Entry& entry : m_entries) {
        if (!entry.control) continue;
        QRect r = entry.rect;
        const bool left = entry.locks & Qt::LeftEdge, right = entry.locks & Qt::RightEdge;
        const bool top = entry.locks & Qt::TopEdge, bottom = entry.locks & Qt::BottomEdge;
        if (left && right)
            r.setWidth(qMax(0, r.width() + dw));
        else if (right)
            r.moveLeft(r.left() + dw);
        if (top && bottom)
            r.setHeight(qMax(0, r.height() + dh));
        else if (bottom)
            r.moveTop(r.top() + dh);
        entry.control->setGeometry(r);
    }
}
