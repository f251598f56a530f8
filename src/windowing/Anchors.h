#pragma once
// Geometry anchoring: a control placed at fixed coordinates keeps the distances to
// the edges of its parent that it is locked to when the parent is resized.
//
//   Anchors::Place(button, QRect(20, 119, 267, 22), Anchors::LockLeft | Anchors::LockBottom);
//
// Locked left and right: the control stretches with the parent's width (likewise top
// and bottom with its height). Locked right only: it moves with the right edge.
// Locked to neither side of an axis: it stays where it is on that axis (as with a
// left or top lock). Distances are measured against the parent's size when the
// control is placed, so size the parent to its design size first (or give the design
// size explicitly). Nested containers work: a page that stretches passes its resize
// on to its own anchored controls. Resizes of a hidden parent take effect when it is
// shown (Qt delivers them then), or at once with Apply().
#include <QRect>
#include <QSize>

class QWidget;

namespace Anchors {
enum Lock : int { LockNone = 0, LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// Sets the geometry (in the parent's coordinates) and anchors the control.
void Place(QWidget* control, const QRect& geometry, int locks = LockLeft | LockTop);
// As Place, measuring the distances against the given design size of the parent
// instead of its current size.
void Place(QWidget* control, const QRect& geometry, int locks, const QSize& parentDesignSize);
// As Place, with the geometry given in coordinates of the control's top-level window
// (converted to the parent's coordinates once).
void PlaceInWindow(QWidget* control, const QRect& windowGeometry, int locks = LockLeft | LockTop);

// The locks a control was placed with (LockNone when it was not placed here).
int LocksOf(const QWidget* control);
// Re-applies the anchoring of every control placed on parent (normally automatic on resize).
void Apply(QWidget* parent);
}  // namespace Anchors
