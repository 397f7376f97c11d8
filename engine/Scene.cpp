// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scene.h"

#include <algorithm>

namespace lomivka {

namespace {

bool sameLimitTexts(const EntryTexts& a, const EntryTexts& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

}  // namespace

int curveColumnsDrawn(const SceneDrawing& drawing) {
    if (drawing.progress.step < DrawingStep::Curve) return 0;
    return drawing.progress.step == DrawingStep::Curve ? drawing.progress.curveColumns : drawing.width;
}

std::string cutUtf8(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a continuation byte
    return std::string(text.substr(0, end));
}

std::vector<const SceneDrawing*> Scene::drawings() const {
    std::vector<const SceneDrawing*> drawings;
    drawings.reserve(drawings_);
    for (const SceneItem& item : items_)
        if (const auto* d = std::get_if<SceneDrawing>(&item)) drawings.push_back(d);
    return drawings;
}

void Scene::addDrawing(SceneDrawing drawing) {
    for (std::string* t : {&drawing.texts.a, &drawing.texts.xMin, &drawing.texts.xMax, &drawing.texts.yMin,
                           &drawing.texts.yMax})
        *t = cutUtf8(*t, kSceneTextBytes);
    if (drawings_ == 0)
        firstIndex_ = items_.size();
    else
        sameLimits_ = sameLimits_ && sameLimitTexts(drawing.texts, std::get<SceneDrawing>(items_[firstIndex_]).texts);
    ++drawings_;
    items_.emplace_back(std::move(drawing));
}

void Scene::setLastProgress(const DrawingProgress& progress) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (auto* d = std::get_if<SceneDrawing>(&*it)) {
            d->progress = progress;
            return;
        }
}

void Scene::addFill(SceneFill fill) {
    const Coord left = std::max<Coord>(fill.left, 0), top = std::max<Coord>(fill.top, 0);
    const Coord right = std::min<Coord>(fill.right, width_), bottom = std::min<Coord>(fill.bottom, height_);
    if (left >= right || top >= bottom) return;
    if (left == 0 && top == 0 && right == width_ && bottom == height_) *this = Scene(width_, height_, pixelScale_);
    items_.emplace_back(SceneFill{left, top, right, bottom, fill.colour});
}

}  // namespace lomivka
