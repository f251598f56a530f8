#pragma once
// Where a window that comes up beside the user's work (an activity window) stands, so
// that it hides as little as it can of the controls the user works with: its own place
// when that lies wholly on the screen's area and covers none of them, else the nearest
// such place, else the nearest place that hides the least of them (a part of a large
// list rather than a button). Frames and controls are in screen coordinates.
#include <QList>
#include <QRect>

namespace ClearPlace {
// The pixels kept free between the frame and a control it leaves uncovered.
constexpr int kGap = 6;

// A control to leave uncovered. One that shows the rest of what it holds when a part of
// it is hidden (a list, a text, a label) counts by the part hidden; any other (a button,
// a field, a pop-up menu) counts whole as soon as the frame overlaps it: partly hidden,
// it reads as missing, and a click meant for its hidden part lands on the frame's window.
// Another window that comes up beside the user's work (the activity window of another
// task) counts before every control: one over another hides its state and its button,
// and two of them piled up read as one.
struct Control {
    QRect rect;
    bool partlyHideable = false;
    bool window = false;
};

// The frame that `own` (the window's own frame) becomes, wholly within `area` where
// it fits there (otherwise its top left part is), hiding as little of `controls` as it can.
QRect Frame(const QRect& own, const QRect& area, const QList<Control>& controls);

// What a frame covers of `controls` (only its part within area counts): how many windows
// it overlaps, how many of the controls that count whole, how much it hides of the
// others, in tenths of each (rounded up, so one it overlaps at all counts at least one
// tenth), and the controls it leaves less than kGap pixels of room around without
// overlapping them. A frame over fewer windows hides less, however many controls, and
// one that hides fewer controls that count whole hides less, however much of the others.
struct Cover {
    int windows = 0;
    int whole = 0;
    int hiddenTenths = 0;
    int crowded = 0;
    bool None() const { return windows == 0 && whole == 0 && hiddenTenths == 0 && crowded == 0; }
};
Cover Covered(const QRect& frame, const QRect& area, const QList<Control>& controls);
}  // namespace ClearPlace
