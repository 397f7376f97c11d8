// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live curve: a turned by keys in its field (Up and Down by 0.1, Page Up and Page Down by 1,
// Ctrl with Up and Down by 0.01), its curve over the current limits drawn dashed over the picture
// in the next colour and said to screen readers; and a swept to and fro for a class (Animovat a),
// on the screen and in Promítání. Neither ever draws into the picture, the scene, the fields'
// other values or the counter: only Kreslení does.

#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "engine/DrawingSession.h"
#include "platform/CurveOverlay.h"

class QLineEdit;

namespace lomivka {

class Announcer;
class PictureBox;

class LiveCurve final : public QObject {
public:
    // What it works with in the main window: the field of a it turns, the picture it draws over,
    // where it says what it did, and the five fields' texts now.
    struct Window {
        QLineEdit* aField;
        PictureBox* picture;
        Announcer* announcer;
        std::function<EntryTexts()> fields;
    };
    LiveCurve(const DrawingSession& session, Window window, QObject* parent);
    ~LiveCurve() override;

    // Ends the live curve and the sweep, as Kreslení, Nové zadání, Mazání and opening a lesson do.
    void stop();

    // Animovat a: a from -r to r and back over kSweepSeconds, r = |a| of the field when it reads
    // as a number other than 0, else 3; the limits are the fields' when they pass, else the last
    // drawing's. Space pauses and resumes, Escape stops.
    void startSweep();
    bool sweeping() const { return sweep_.has_value(); }
    bool sweepPaused() const { return sweep_ && sweep_->paused; }
    // Shows the sweep as it stands the given seconds after it began (the timer's frames call it).
    void showSweepAt(double seconds);
    static constexpr double kSweepSeconds = 6.0;

    // Where the projector shows the picture: its top-left corner and its scale in the view's
    // pixels, and the view's height; none while it shows none.
    struct Projected {
        QPointF origin;
        qreal scale;
        qreal viewHeight;
    };
    // The view for the projector, once it has been made: it shows the live curve too, and A
    // there starts the sweep.
    void watchProjection(QWidget* view, std::function<std::optional<Projected>()> projected);
    // What each overlay shows, for tests and benchmarks.
    const CurveOverlay* pictureOverlay() const { return pictureOverlay_; }
    const CurveOverlay* projectionOverlay() const { return projectionOverlay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fieldKey(const QKeyEvent& key);
    bool sweepKey(const QKeyEvent& key);
    static bool isSweepKey(const QKeyEvent& key);
    // The main window and the projector's view, not a dialog over them.
    bool inOurWindows(const QObject* object) const;
    void turn(int decimals, int direction);
    // The curve of a over the current limits, or nothing where a value does not pass.
    void showCurveFor(const std::optional<PlotInput>& input, const QString& caption);
    std::optional<PlotInput> fieldsInput() const;
    std::optional<PlotInput> sweepLimits() const;
    void endLiveCurve();
    void announceSoon(const QString& message);
    void nextSweepFrame();

    const DrawingSession& session_;
    Window window_;
    std::function<std::optional<Projected>()> projected_;
    CurveOverlay* pictureOverlay_;
    QPointer<CurveOverlay> projectionOverlay_;
    bool turning_ = false;

    // A key held down says at most one value per interval, and always the last.
    QTimer announceTimer_;
    QString pendingAnnouncement_;

    struct Sweep {
        PlotInput limits;
        long double range;
        QElapsedTimer clock;
        double pausedAt = 0;  // seconds into the sweep where it was paused
        double shift = 0;     // seconds spent paused so far
        bool paused = false;
    };
    std::optional<Sweep> sweep_;
    QTimer frameTimer_;
};

}  // namespace lomivka
