// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scene.h"

#include <algorithm>

#include "Overloaded.h"

namespace lomivka {

namespace {

// A tick in the column (row) next to the last run of ticks, as long and in the same pen, widens it.
bool extendsRun(SceneLine& run, const SceneLine& tick) {
    // Strokes that aren't ticks stay separate marks, and a tick of another width or colour starts
    // a new run, since one mark holds a single pen.
    if (run.part != StrokeStep::Part::Tick || tick.part != StrokeStep::Part::Tick || run.penWidth != tick.penWidth ||
        run.colour != tick.colour)
        return false;
    PixelRun& r = run.inked;
    const PixelRun& t = tick.inked;
    // A run over columns 10 to 12 takes a one-column tick at 13 with the same rows and becomes 10
    // to 13. Only the right-hand neighbour joins, so merging relies on ticks arriving left to
    // right.
    if (t.y0 == r.y0 && t.y1 == r.y1 && t.x0 == t.x1 && t.x0 == r.x1 + 1) {
        r.x1 = t.x1;
        return true;
    }
    // Ticks stacked in rows join upwards only: a run whose top row is 40 takes a one-row tick at
    // 39.
    if (t.x0 == r.x0 && t.x1 == r.x1 && t.y0 == t.y1 && t.y0 == r.y0 - 1) {
        r.y0 = t.y0;
        return true;
    }
    return false;
}

// Compares the typed characters, not the numbers, so "5" and "5.0" count as different limits.
bool sameLimitTexts(const EntryTexts& a, const EntryTexts& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

}  // namespace

int curveColumnsDrawn(const SceneDrawing& drawing) {
    if (drawing.progress.step < DrawingStep::Curve) return 0;
    if (drawing.progress.step > DrawingStep::Curve) return drawing.width;
    for (const SceneMark& mark : drawing.marks)
        if (const auto* curve = std::get_if<SceneCurve>(&mark)) return curve->columns;
    return 0;
}

std::string cutUtf8(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    return std::string(text.substr(0, end));
}

// The pointers lead into items_, so adding a drawing or a fill can leave them dangling.
std::vector<const SceneDrawing*> Scene::drawings() const {
    std::vector<const SceneDrawing*> drawings;
    drawings.reserve(drawings_);
    for (const SceneItem& item : items_)
        if (const auto* d = std::get_if<SceneDrawing>(&item)) drawings.push_back(d);
    return drawings;
}

void Scene::addDrawing(SceneDrawing drawing) {
    // Comparing with the first drawing alone is enough, as equality of the texts carries over to
    // all the others.
    if (drawings_ == 0)
        firstIndex_ = items_.size();
    else
        sameLimits_ = sameLimits_ && sameLimitTexts(drawing.texts, std::get<SceneDrawing>(items_[firstIndex_]).texts);
    ++drawings_;
    // Must be copied before the drawing is moved into items_ on the next line.
    now_ = drawing.found;
    items_.emplace_back(std::move(drawing));
}

void Scene::recordStep(const GraphStep& step) {
    // Steps belong to the newest item only; once a fill follows the drawing, further steps are
    // ignored.
    auto* d = items_.empty() ? nullptr : std::get_if<SceneDrawing>(&items_.back());
    if (!d) return;
    std::visit(Overloaded{
                   [this](const PenColourStep& s) { now_.penColour = s.colour; },
                   [this](const PenWidthStep& s) { now_.penWidth = s.width; },
                   [](const FontSizeStep&) {},
                   [this](const FontColourStep& s) { now_.fontColour = s.colour; },
                   [this, d](const LabelStep& s) {
                       d->marks.emplace_back(SceneLabel{s.index, s.label.x, s.label.y,
                                                        cutUtf8(s.label.text, kSceneTextBytes), now_.fontColour});
                   },
                   [this, d](const StrokeStep& s) {
                       const auto inked = inkedPixels(s, now_.penWidth);
                       if (!inked) return;
                       const SceneLine line{s.part, *inked, now_.penWidth, now_.penColour};
                       auto* last = d->marks.empty() ? nullptr : std::get_if<SceneLine>(&d->marks.back());
                       if (!(last && extendsRun(*last, line))) d->marks.emplace_back(line);
                   },
                   [this, d](const CurveColumnStep& s) {
                       // Successive columns update one curve mark as long as no other mark comes
                       // between them.
                       auto* curve = d->marks.empty() ? nullptr : std::get_if<SceneCurve>(&d->marks.back());
                       if (!curve) curve = &std::get<SceneCurve>(d->marks.emplace_back(SceneCurve{0, now_.penWidth, now_.penColour}));
                       // Columns count from 0, so column 0 gives a count of 1.
                       curve->columns = s.column + 1;
                   },
                   [d](const ReachedStep& s) { d->progress.step = s.step; },
               },
               step);
}

void Scene::addFill(SceneFill fill) {
    const Coord left = std::max<Coord>(fill.left, 0), top = std::max<Coord>(fill.top, 0);
    const Coord right = std::min<Coord>(fill.right, width_), bottom = std::min<Coord>(fill.bottom, height_);
    if (left >= right || top >= bottom) return;
    // Starting afresh also resets the drawing count, sameLimits_ and firstIndex_, which would
    // otherwise refer to items that are gone. The fill then becomes the first item.
    if (left == 0 && top == 0 && right == width_ && bottom == height_) *this = Scene(width_, height_, pixelScale_);
    items_.emplace_back(SceneFill{left, top, right, bottom, fill.colour});
}

}  // namespace lomivka
