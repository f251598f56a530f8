#pragma once
// Where a window that comes up beside the user's work (an activity window) stands, so
// that it hides as little as it can of the controls the user works with: its own place
// when that covers none of them, else the nearest place that covers none, else the
// nearest place that hides the least of them (a tenth of a large list rather than a
// whole button). Frames and controls are in screen coordinates.
#include <QList>
#include <QRect>

namespace ClearPlace {
// The pixels kept free between the frame and a control it leaves uncovered.
constexpr int kGap = 6;

// The frame that `own` (the window's own frame) becomes, wholly within `area` where
// it fits there (otherwise its top left part is), hiding as little of `controls` as it can.
QRect Frame(const QRect& own, const QRect& area, const QList<QRect>& controls);
// The same for a frame whose top stays where it is (a window parked at the bottom edge
// of the screen, partly beyond it): only its left edge moves, and only what lies within
// area counts as covering.
QRect FrameAlongItsTop(const QRect& own, const QRect& area, const QList<QRect>& controls);

// What a frame covers of `controls` (only its part within area counts): how much it
// hides of them, in tenths of each control it overlaps, rounded up (a control it
// overlaps at all counts at least one tenth); and the controls it leaves less than kGap
// pixels of room around without overlapping them.
struct Cover {
    int hiddenTenths = 0;
    int crowded = 0;
    bool None() const { return hiddenTenths == 0 && crowded == 0; }
};
Cover Covered(const QRect& frame, const QRect& area, const QList<QRect>& controls);
}  // namespace ClearPlace
