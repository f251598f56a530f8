#pragma once
// Keeps controls at their distance from the window edges they are anchored to when the
// window is resized: anchored left and right a control grows in width, anchored top and
// bottom in height; anchored only right (or bottom) it moves with that edge.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class HealthAnchors {
public:
    explicit HealthAnchors(QSize designSize) : m_design(designSize) {}
    // rect: the control's place in a window of the design size.
    void Add(QWidget* control, const QRect& rect, Qt::Edges locks);
    void Apply(QSize windowSize) const;

private:
    struct Entry {
        QPointer<QWidget> control;
        QRect rect;
        Qt::Edges locks;
    };
    QSize m_design;
    QList<Entry> m_entries;
};
