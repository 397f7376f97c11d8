// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Procházet graf: a point moved along the drawn curves by keys on the picture, each step said
// to screen readers, and H playing the explored curve as sound. The picture takes the keyboard
// only while a curve is explored; the window decides where the keyboard goes before and after.
// Each step is announced, without moving the focus.

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/CurveTrace.h"
#include "engine/Scene.h"
#include "engine/DrawingSession.h"

class QKeyEvent;

namespace lomivka {

class Announcer;
class PictureBox;
class SoundPlayer;

class CurveExploration final : public QObject {
public:
    // takeKeyboard runs as exploring starts (to remember where the keyboard was), giveKeyboardBack
    // as it ends with the keyboard on the picture.
    struct KeyboardHooks {
        std::function<void()> takeKeyboard, giveKeyboardBack;
    };
    CurveExploration(const DrawingSession& session, PictureBox* picture, Announcer* announcer, KeyboardHooks hooks,
                     QObject* parent);
    ~CurveExploration() override;  // the sound stops first

    // Ctrl+G: the focus on the picture, on the last curve drawn; with nothing drawn, says so.
    void start();
    // Shrnutí: every curve and the limits, in words.
    void sayWholePicture();
    // Any command that changes the picture ends exploring first.
    void end();
    bool exploring() const { return trace_.has_value(); }
    const SoundPlayer& sound() const { return *sound_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key);
    void traceCurve(std::size_t drawing);
    // Says the point, after the curve's name and shape when the curve is new to the listener.
    void sayPoint(bool newCurve);
    void showPoint();  // the ring over the picture
    void say(const QString& text);
    // H: the explored curve as sound; Shift+H slower.
    void playCurve(double seconds);
    const SceneDrawing* tracedDrawing() const;

    const DrawingSession& session_;
    PictureBox* picture_;
    Announcer* announcer_;
    KeyboardHooks hooks_;
    std::vector<std::size_t> traceable_;  // the scene's items with a curve drawn
    std::size_t tracedDrawing_ = 0;       // among traceable_
    std::optional<CurveTrace> trace_;
    std::unique_ptr<SoundPlayer> sound_;
    bool saidNoSound_ = false;  // that there is no sound device is said once
    bool saidKeys_ = false;     // the keys are said at the first start of a run
};

}  // namespace lomivka
