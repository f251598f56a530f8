/*
 * Remembers a control's distances to its parent's edges when it is placed and recomputes its
 * geometry from them whenever the parent is resized or shown. The Place functions all end in one
 * Anchorage object per parent, which filters that parent's events and is found again by its object
 * name. The remembered distances are not updated from later geometry, so repeated resizes add up
 * no error, but a geometry set elsewhere on a placed control lasts only until the next ApplyAll.
 */
#include "windowing/Anchors.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace Anchors {
namespace {
struct Anchor {
    QPointer<QWidget> control;
    int locks = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // distances to the parent's edges
    int width = 0, height = 0;                      // design size of the control
};

// One per parent: keeps its anchored controls and follows its resizes.
class Anchorage : public QObject {
public:
    explicit Anchorage(QWidget* parent) : QObject(parent), m_parent(parent) {
        setObjectName(QStringLiteral("__anchorage"));
        parent->installEventFilter(this);
    }

    // Searches direct children only, so the Anchorage of a nested container is not taken for this
    // parent's own.
    static Anchorage* Of(QWidget* parent, bool create) {
        auto* found = parent->findChild<Anchorage*>(QStringLiteral("__anchorage"), Qt::FindDirectChildrenOnly);
        if (!found && create) found = new Anchorage(parent);
        return found;
    }

    void Add(QWidget* control, const QRect& geometry, int locks, const QSize& parentSize) {
        Anchor anchor;
        anchor.control = control;
        anchor.locks = locks;
        anchor.left = geometry.x();
        anchor.top = geometry.y();
        // With a parent 300 wide, x 20 and width 267, right is 300 - 287 = 13; it is negative for
        // a control reaching past the edge.
        anchor.right = parentSize.width() - (geometry.x() + geometry.width());
        anchor.bottom = parentSize.height() - (geometry.y() + geometry.height());
        anchor.width = geometry.width();
        anchor.height = geometry.height();
        // Placing a control again on the same parent replaces its record.
        for (auto& existing : m_anchors) {
            if (existing.control == control) {
                existing = anchor;
                return;
            }
        }
        m_anchors.push_back(anchor);
    }

    int LocksOf(const QWidget* control) const {
        for (const auto& a : m_anchors)
            if (a.control == control) return a.locks;
        return LockNone;
    }

    void ApplyAll() {
        const int pw = m_parent->width();
        const int ph = m_parent->height();
        for (auto it = m_anchors.begin(); it != m_anchors.end();) {
            // The QPointer turns null once its control is destroyed; the record is dropped here.
            if (!it->control) {
                it = m_anchors.erase(it);
                continue;
            }
            const Anchor& a = *it;
            int x = a.left, w = a.width, y = a.top, h = a.height;
            // For that control in a parent now 400 wide, both locks give w = 400 - 20 - 13 = 367,
            // the right lock alone x = 400 - 13 - 267 = 120. A width held at 0 recovers when the
            // parent grows, as a.width and the distances stay untouched.
            if ((a.locks & LockLeft) && (a.locks & LockRight))
                w = qMax(0, pw - a.left - a.right);
            else if (a.locks & LockRight)
                x = pw - a.right - a.width;
            if ((a.locks & LockTop) && (a.locks & LockBottom))
                h = qMax(0, ph - a.top - a.bottom);
            else if (a.locks & LockBottom)
                y = ph - a.bottom - a.height;
            const QRect target(x, y, w, h);
            if (a.control->geometry() != target) a.control->setGeometry(target);
            ++it;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A hidden widget gets its pending resize event when shown.
        if (watched == m_parent && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ApplyAll();
        return false;
    }

private:
    QWidget* m_parent;
    std::vector<Anchor> m_anchors;
};
}  // namespace

void Place(QWidget* control, const QRect& geometry, int locks, const QSize& parentDesignSize) {
    control->setGeometry(geometry);
    QWidget* parent = control->parentWidget();
    if (!parent) return;
    // Only records: the control keeps the given geometry until the parent's next resize or show,
    // or Apply.
    Anchorage::Of(parent, true)->Add(control, geometry, locks, parentDesignSize);
}

void Place(QWidget* control, const QRect& geometry, int locks) {
    QWidget* parent = control->parentWidget();
    Place(control, geometry, locks, parent ? parent->size() : QSize());
}

void PlaceInWindow(QWidget* control, const QRect& windowGeometry, int locks) {
    QWidget* parent = control->parentWidget();
    QRect local = windowGeometry;
    // For a parent at (10, 40) in its window, window point (30, 60) becomes (20, 20).
    if (parent) local.translate(-parent->mapTo(parent->window(), QPoint(0, 0)));
    Place(control, local, locks);
}

int LocksOf(const QWidget* control) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent) return LockNone;
    Anchorage* anchorage = Anchorage::Of(parent, false);
    return anchorage ? anchorage->LocksOf(control) : LockNone;
}

void Apply(QWidget* parent) {
    if (Anchorage* anchorage = Anchorage::Of(parent, false)) anchorage->ApplyAll();
}
}  // namespace Anchors
