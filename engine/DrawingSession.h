// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run's drawing, below the windows: the colour counter, whether Nové zadání locked the
// limits, and the scene, which keeps every drawing as typed. Kreslení, Nové zadání, Mazání and
// opening a lesson go through it, and the lesson to save or keep comes from it, so the lesson,
// the legend, the descriptions and the pages all read one record.

#include <optional>

#include "Canvas.h"
#include "GraphCounter.h"
#include "Lesson.h"
#include "Scene.h"
#include "Validation.h"

namespace lomivka {

// The picture's surface as the session needs it; the platform makes it.
class SessionSurface {
public:
    virtual ~SessionSurface() = default;
    // The surface's pixels and scale as it was made, and the pen and font it started with.
    struct Made {
        int width, height;
        double pixelScale;
        SurfaceState state;
    };
    // Makes the all-white surface if there is none yet; says how it was made.
    virtual Made make() = 0;
    // A new all-white, hidden surface in place of the old, writing in the given font colour, its
    // pen the curve's (as a fault in a curve leaves it) when widePen.
    virtual Made remake(Colour fontColour, bool widePen) = 0;
    // What a drawing draws into: the made surface at the picture's size now.
    virtual DrawingTarget& target() = 0;
    // Whitens [0, right) × [0, bottom) of the made surface, clipped to it.
    virtual void whiten(Coord right, Coord bottom) = 0;
};

class DrawingSession {
public:
    explicit DrawingSession(SessionSurface& surface) : surface_(surface) {}

    const Scene& scene() const { return scene_; }
    const GraphCounter& counter() const { return counter_; }
    bool limitsLocked() const { return limitsLocked_; }
    // Whether the surface has been made (by the first drawing or Mazání).
    bool hasSurface() const { return state_.has_value(); }

    // Kreslení's first step, whether or not the drawing then succeeds.
    void unlockLimits() { limitsLocked_ = false; }
    // Kreslení reads and checks the texts, naming the field that refused. A fault while reading
    // propagates.
    static ValidationResult check(const EntryTexts& texts) { return validate(texts); }
    // Kreslení's drawing: what check passed, over the picture. A fault ends the drawing where it
    // stands (the scene keeps what it drew) and propagates.
    void draw(const PlotInput& input, const EntryTexts& texts);
    // Nové zadání: the next colour; the limits stay, locked, when the fields' limit texts read as
    // limits Kreslení takes. Empty or refused limits are never locked: the pupil could not type
    // them and would learn it only at Kreslení. Returns whether the limits were locked.
    bool newEntry(const EntryTexts& fields);
    // Mazání: whitens [0, right) × [0, bottom) and starts the colours and the lesson afresh.
    void erase(Coord right, Coord bottom);
    // Draws the lesson's drawings again on a new surface, each from the counter it began with,
    // as Kreslení drew them: the same picture, and a drawing a fault cut short is cut short again.
    void open(const Lesson& lesson);

    // The drawings since Mazání, each with its whole texts and the counter it began with; the
    // surface as the first of them found it; the counter and the lock now; the fields as given.
    // newSurfaceFont: what a surface made now would write its first labels in.
    Lesson lesson(const EntryTexts& fields, Colour newSurfaceFont) const;

    // Sets up a counter directly, as the tests that draw in a given colour do.
    void setCounter(std::int32_t value) { counter_.set(value); }

private:
    void startScene(const SessionSurface::Made& made);
    // The drawings since the last fill that covered everything Mazání whitens.
    std::vector<const SceneDrawing*> lessonDrawings() const;

    SessionSurface& surface_;
    GraphCounter counter_;
    bool limitsLocked_ = false;
    Scene scene_;
    std::optional<SurfaceState> state_;  // the surface's pen and font now, once made
    std::size_t lessonStart_ = 0;        // the first item of the scene since Mazání
};

}  // namespace lomivka
