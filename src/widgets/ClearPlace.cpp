#include "widgets/ClearPlace.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace ClearPlace {
namespace {
// The starts (left or top edges) worth trying for a frame of `length` along one axis:
// its own, the two ends of the room, and the two sides of every control, with the gap
// and without (a place that covers nothing can always be moved against one of these), each kept
// within low..high (only low where the frame is longer than the room).
QList<int> Starts(int own, int length, int low, int high, const QList<std::pair<int, int>>& spans) {
    high = std::max(low, high);
    QList<int> starts{own, low, high};
    for (const auto& [first, last] : spans) {
        starts << first - kGap - length << first - length;
        starts << last + 1 + kGap << last + 1;
    }
    for (int& start : starts) start = std::clamp(start, low, high);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

QList<std::pair<int, int>> Spans(const QList<Control>& controls, bool across) {
    QList<std::pair<int, int>> spans;
    for (const Control& control : controls) {
        const QRect& r = control.rect;
        spans.append(across ? std::pair{r.left(), r.right()} : std::pair{r.top(), r.bottom()});
    }
    return spans;
}

// Of the frames at every pair of left and top edges, the one over the fewest windows, then
// hiding the fewest controls that count whole, then the least of the others, then
// crowding the fewest, then lying nearest to own.
QRect Best(const QRect& own, const QRect& area, const QList<Control>& controls, const QList<int>& lefts,
           const QList<int>& tops) {
    QRect best = own;
    std::tuple<int, int, int, int, qint64> bestScore{std::numeric_limits<int>::max(), 0, 0, 0, 0};
    for (const int left : lefts)
        for (const int top : tops) {
            const QRect frame(QPoint(left, top), own.size());
            const Cover cover = Covered(frame, area, controls);
            const qint64 dx = left - own.left(), dy = top - own.top();
            const std::tuple<int, int, int, int, qint64> score{cover.windows, cover.whole, cover.hiddenTenths,
                                                               cover.crowded, dx * dx + dy * dy};
            if (score < bestScore) {
                bestScore = score;
                best = frame;
            }
        }
    return best;
}
}  // namespace

Cover Covered(const QRect& frame, const QRect& area, const QList<Control>& controls) {
    Cover cover;
    const QRect shown = frame & area;
    if (shown.isEmpty()) return cover;
    for (const Control& control : controls) {
        const QRect& rect = control.rect;
        if (shown.intersects(rect)) {
            if (control.window) {
                ++cover.windows;
                continue;
            }
            if (!control.partlyHideable) {
                ++cover.whole;
                continue;
            }
            const QRect hidden = shown & rect;
            const qint64 whole = qint64(rect.width()) * rect.height();
            cover.hiddenTenths += int((qint64(hidden.width()) * hidden.height() * 10 + whole - 1) / whole);
        } else if (shown.intersects(rect.adjusted(-kGap, -kGap, kGap, kGap))) ++cover.crowded;
    }
    return cover;
}

QRect Frame(const QRect& own, const QRect& area, const QList<Control>& controls) {
    if (Covered(own, area, controls).None() && area.contains(own)) return own;
    return Best(own, area, controls,
                Starts(own.left(), own.width(), area.left(), area.right() + 1 - own.width(), Spans(controls, true)),
                Starts(own.top(), own.height(), area.top(), area.bottom() + 1 - own.height(), Spans(controls, false)));
}
}  // namespace ClearPlace
