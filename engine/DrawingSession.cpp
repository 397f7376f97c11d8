// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrawingSession.h"

#include "GraphDrawing.h"
#include "Overloaded.h"

namespace lomivka {

namespace {

// Hears each step as the surface takes it: the scene keeps it, and the session knows the pen
// and font the surface is left with.
class Recorder final : public StepListener {
public:
    Recorder(Scene& scene, SurfaceState& state) : scene_(scene), state_(state) {}
    void stepTaken(const GraphStep& step) override {
        // Only steps the canvas has finished arrive here, so after a fault in the curve state_
        // still holds the wide pen, because the step back to the thin one was never taken.
        scene_.recordStep(step);
        std::visit(Overloaded{
                       [this](const PenColourStep& s) { state_.penColour = s.colour; },
                       [this](const PenWidthStep& s) { state_.penWidth = s.width; },
                       [this](const FontColourStep& s) { state_.fontColour = s.colour; },
                       [](const auto&) {},
                   },
                   step);
    }

private:
    Scene& scene_;
    SurfaceState& state_;
};

// Only the pixel scale decides the result; width and height are there because the layout's
// constructor asks for them.
int thinPenOf(const Scene& scene) { return GraphLayout(scene.width(), scene.height(), scene.pixelScale()).thinPen(); }

}  // namespace

void DrawingSession::startScene(const SessionSurface::Made& made) {
    scene_ = Scene(made.width, made.height, made.pixelScale);
    state_ = made.state;
    // The index counts into the scene just replaced, so it has to go back to the start with it.
    lessonStart_ = 0;
}

void DrawingSession::draw(const PlotInput& input, const EntryTexts& texts) {
    if (!state_) startScene(surface_.make());
    DrawingTarget& target = surface_.target();
    // Entered before drawGraph runs, which advances the counter and, through the recorder, changes
    // *state_: the entry needs the value, pen colour, pen and font from before.
    scene_.addDrawing({input, texts, counter_.value(), target.pixelWidth(), target.pixelHeight(), target.pixelScale(),
                       counter_.penColour(), *state_});
    Recorder recorder(scene_, *state_);
    drawGraph(input, texts, target, counter_, &recorder);
}

bool DrawingSession::newEntry(const EntryTexts& fields) {
    // Any a passes with them: only the limits are asked about.
    limitsLocked_ = validInput({"1", fields.xMin, fields.xMax, fields.yMin, fields.yMax}).has_value();
    counter_.advance();
    return limitsLocked_;
}

void DrawingSession::erase(Coord right, Coord bottom) {
    if (!state_) startScene(surface_.make());
    surface_.whiten(right, bottom);
    scene_.addFill({0, 0, right, bottom, clWhite});
    // Taken after the fill is added, so it points past it. Earlier drawings stay in the scene but
    // drop out of the lesson.
    lessonStart_ = scene_.items().size();
    limitsLocked_ = false;
    counter_.reset();
}

void DrawingSession::open(const Lesson& lesson) {
    startScene(surface_.remake(lesson.labelColour, lesson.widePen));
    limitsLocked_ = false;
    for (const LessonDrawing& drawing : lesson.drawings) {
        // Set for each drawing, since Nové zadání also advances the counter: drawings begun at 0
        // and 2 would otherwise replay at 0 and 1.
        counter_.set(drawing.counter);
        const std::optional<PlotInput> input = drawing.input ? drawing.input : validInput(drawing.texts);
        if (!input) continue;
        try {
            draw(*input, drawing.texts);
        } catch (const FloatingPointFault&) {
            // Cut short as it was when drawn.
        }
    }
    // Must follow the loop, as each replayed drawing moves the counter on.
    counter_.set(lesson.counter);
    limitsLocked_ = lesson.limitsLocked;
}

std::vector<const SceneDrawing*> DrawingSession::lessonDrawings() const {
    std::vector<const SceneDrawing*> drawings;
    const std::vector<SceneItem>& items = scene_.items();
    // Fills are passed over. The pointers lead into the scene's own items, so use them before the
    // scene changes.
    for (std::size_t i = lessonStart_; i < items.size(); ++i)
        if (const auto* d = std::get_if<SceneDrawing>(&items[i])) drawings.push_back(d);
    return drawings;
}

Lesson DrawingSession::lesson(const EntryTexts& fields, Colour newSurfaceFont) const {
    Lesson kept;
    kept.labelColour = newSurfaceFont;
    if (state_) {
        const std::vector<const SceneDrawing*> drawings = lessonDrawings();
        // With no drawing since the last erase, the next one will find the surface as it is now.
        const SurfaceState& start = drawings.empty() ? *state_ : drawings.front()->found;
        kept.labelColour = start.fontColour;
        // Compared with the scaled thin pen, not with 1: at scale 2 the thin pen is 2 and the
        // curve's 6.
        kept.widePen = start.penWidth != thinPenOf(scene_);
        for (const SceneDrawing* d : drawings) kept.drawings.push_back({d->texts, d->counter, d->input});
    }
    kept.counter = counter_.value();
    kept.fields = fields;
    kept.limitsLocked = limitsLocked_;
    return kept;
}

}  // namespace lomivka
