#include "GraphDrawing.h"

#include <algorithm>
#include <array>

namespace lomivka {

namespace {

constexpr std::array kPenColors{clBlack,  clRed,    clGreen,  clBlue,   clYellow,
                                clGray,   clPurple, clMaroon, clFuchsia};

constexpr int kLabelFontPoints = 10;
constexpr int kCurvePenWidth = 3;
constexpr int kTickHalfLength = 3;

using Wide = __int128;

class TickPlanner {
public:
    TickPlanner(Extended low, Extended high, int n)
        : k0_(truncToInt64(low)), k1_(truncToInt64(high)), span_(Extended::fromInt(n - 1)),
          range_(high - low) {}

    std::int64_t offset(Wide k) const {
        return truncToInt64(Extended::fromInt(static_cast<std::int64_t>(k)) * span_ / range_);
    }

    struct Tick {
        Wide k;
        std::int64_t offset;  // of k; only meaningful when k <= k1
    };

    // The smallest k in [k0, k1] whose offset is at least d, or k1 + 1 when there is none.
    // Gallops from the linear estimate, then bisects; offset(k) never decreases with k.
    Tick firstReaching(std::int64_t d) const {
        Tick above{Wide{k1_} + 1, 0};  // reaches d, or one past k1
        Wide below = Wide{k0_} - 1;    // falls short of d, or one before k0
        const auto test = [&](Wide k) {
            const std::int64_t o = offset(k);
            if (o >= d) above = {k, o};
            else below = k;
            return o >= d;
        };
        const Wide guess = estimate(d);
        if (test(guess)) {
            for (Wide step = 1; guess - step >= k0_ && test(guess - step); step *= 2) {
            }
        } else {
            for (Wide step = 1; guess + step <= k1_ && !test(guess + step); step *= 2) {
            }
        }
        while (above.k - below > 1) test(below + (above.k - below) / 2);
        return above;
    }

    std::int64_t k0() const { return k0_; }
    std::int64_t k1() const { return k1_; }

private:
    // Truncation toward zero puts offset d on (d - 1, d] below zero and on [d, d + 1) above.
    Wide estimate(std::int64_t d) const {
        const long double boundary = static_cast<long double>(d > 0 ? d : d - 1);
        const long double k = boundary * range_.value() / span_.value();  // within one of the answer
        if (!(k > static_cast<long double>(k0_))) return k0_;
        if (!(k < static_cast<long double>(k1_))) return k1_;
        return static_cast<Wide>(static_cast<std::int64_t>(k));
    }

    std::int64_t k0_, k1_;
    Extended span_, range_;
};

void writeLabels(Canvas& c, const LimitTexts& t, Coord w, Coord h, Coord cx, Coord cy) {
    c.textOut(5, cy + 5, t.xMin);
    c.textOut(w - 14, cy + 5, t.xMax);
    c.textOut(cx + 10, h - 18, t.yMin);
    c.textOut(cx + 10, 2, t.yMax);
    c.textOut(cx + 5, cy + 5, "0");
    c.textOut(w - 14, cy - 18, "x");
    c.textOut(cx - 10, 1, "y");
}

void drawAxes(Canvas& c, Coord w, Coord h, Coord cx, Coord cy) {
    c.moveTo(0, cy);
    for (Coord i = 0; i < w; ++i) c.lineTo(i, cy);
    c.moveTo(cx, 0);
    for (Coord j = 0; j < h; ++j) c.lineTo(cx, j);
}

void drawCurve(Canvas& c, const PlotInput& in, int w, int h) {
    const Extended lastColumn = Extended::fromInt(w - 1);
    const Extended lastRow = Extended::fromInt(h - 1);
    for (int i = 0; i < w; ++i) {
        const Extended x = (Extended::fromInt(i) * (in.xMax - in.xMin)) / lastColumn + in.xMin;
        const Extended y = (in.a * x) * x;
        const Extended v = (Extended(1.0L) - (y - in.yMin) / (in.yMax - in.yMin)) * lastRow;
        const Coord py = roundToInt64(v);
        if (i == 0)
            c.moveTo(0, py);
        else
            c.lineTo(i, py);
    }
}

void drawXTicks(Canvas& c, const PlotInput& in, int w, Coord cx, Coord cy) {
    const TickPlan plan = planTicks(in.xMin, in.xMax, w, -cx, w - 1 - cx);
    for (const std::int64_t dx : plan.visibleOffsets) {
        c.moveTo(cx + dx, cy - kTickHalfLength);
        c.lineTo(cx + dx, cy + kTickHalfLength);
    }
    c.moveTo(cx + plan.lastOffset, cy + kTickHalfLength);
}

void drawYTicks(Canvas& c, const PlotInput& in, int h, Coord cx, Coord cy) {
    const TickPlan plan = planTicks(in.yMin, in.yMax, h, cy - (h - 1), cy);
    for (const std::int64_t dy : plan.visibleOffsets) {
        c.moveTo(cx - kTickHalfLength, cy - dy);
        c.lineTo(cx + kTickHalfLength, cy - dy);
    }
    c.moveTo(cx + kTickHalfLength, cy - plan.lastOffset);
}

}  // namespace

Color penColorFor(std::int32_t graphCounter) {
    if (graphCounter < 0 || graphCounter >= static_cast<std::int32_t>(kPenColors.size())) return clBlack;
    return kPenColors[static_cast<std::size_t>(graphCounter)];
}

void advanceGraphCounter(std::int32_t& graphCounter) {
    graphCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(graphCounter) + 1u);
}

TickPlan planTicks(Extended low, Extended high, int n, std::int64_t firstVisible,
                   std::int64_t lastVisible) {
    const TickPlanner planner(low, high, n);
    TickPlan plan;
    if (planner.k1() < planner.k0()) return plan;
    for (auto tick = planner.firstReaching(firstVisible); tick.k <= planner.k1();) {
        if (tick.offset > lastVisible) break;
        plan.visibleOffsets.push_back(tick.offset);
        if (tick.offset == lastVisible) break;
        tick = planner.firstReaching(tick.offset + 1);
    }
    plan.lastOffset = planner.offset(planner.k1());
    return plan;
}

void DrawGraph(const PlotInput& input, const LimitTexts& labels, Picture& picture,
               std::int32_t& graphCounter) {
    const int w = picture.width();
    const int h = picture.height();
    picture.setVisible(true);
    Canvas& c = picture.canvas();
    const Coord cx = w / 2;
    const Coord cy = h / 2;

    c.setFontSize(kLabelFontPoints);
    writeLabels(c, labels, w, h, cx, cy);
    c.setPenColor(penColorFor(graphCounter));
    advanceGraphCounter(graphCounter);
    c.setFontColor(clBlack);
    c.setPenStyle(PenStyle::Solid);

    drawAxes(c, w, h, cx, cy);
    c.setPenWidth(kCurvePenWidth);
    drawCurve(c, input, w, h);
    c.setPenWidth(1);
    drawXTicks(c, input, w, cx, cy);
    drawYTicks(c, input, h, cx, cy);
}

}  // namespace lomivka
