// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveCurve.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "SpokenTexts.h"
#include "Texts.h"
#include "engine/CoefficientStep.h"
#include "engine/SmoothCurve.h"
#include "platform/Announcer.h"
#include "outputs/rendering/FigureLayout.h"
#include "platform/EntryField.h"
#include "platform/PictureBox.h"

namespace lomivka {

namespace {

// The keys that turn a: how many decimals the step has, and which way it goes.
struct TurningKey {
    int key;
    // Compared for equality once the keypad flag is removed, so Ctrl+Shift+Up matches no row.
    Qt::KeyboardModifiers modifiers;
    // With 0, 1 and 2 decimals the step is 1, 0.1 and 0.01.
    int decimals, direction;
};
constexpr TurningKey kTurningKeys[] = {
    {Qt::Key_Up, Qt::NoModifier, 1, 1},          {Qt::Key_Down, Qt::NoModifier, 1, -1},
    {Qt::Key_PageUp, Qt::NoModifier, 0, 1},      {Qt::Key_PageDown, Qt::NoModifier, 0, -1},
    {Qt::Key_Up, Qt::ControlModifier, 2, 1},     {Qt::Key_Down, Qt::ControlModifier, 2, -1},
};

constexpr auto kAnnouncementInterval = std::chrono::milliseconds(300);
// The picture's dashes, in designed pixels; the projector's are as wide as its curves.
constexpr qreal kPicturePen = 2;
// The sweep's value on the screen: this many designed pixels high, and a share of the
// projector's screen height.
constexpr qreal kPictureCaptionPixels = 22;
constexpr qreal kProjectionCaptionShare = 0.07;
constexpr long double kDefaultSweepRange = 3;

// The curve through a w × h surface's columns, in its pixels, or nothing where a fault ends it
// (a limit past the arithmetic's range): a live curve is never worth a fault box.
std::vector<CurvePiece> curveOrNothing(const PlotInput& input, int w, int h, double tolerance, double margin) {
    try {
        return smoothCurve(input, w, h, w, {margin, tolerance});
    } catch (const FloatingPointFault&) {
        return {};
    }
}

// Surface pixels (column 0 at the first pixel's centre) placed at origin and scale.
std::vector<QPolygonF> placed(const std::vector<CurvePiece>& pieces, QPointF origin, qreal scale) {
    std::vector<QPolygonF> lines;
    lines.reserve(pieces.size());
    for (const CurvePiece& piece : pieces) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(piece.size()));
        // The half moves from a pixel's index to its centre before scaling: column 10 at scale 2
        // from origin 0 lands at 10.5 * 2 = 21.
        for (const CurvePoint& p : piece) line << origin + QPointF(p.column + 0.5, p.row + 0.5) * scale;
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

// The overlay is built from the member window_, as the parameter has been moved from by then. The
// body connects what drives the class: events and typing in the field of a, the announcement timer
// and the sweep's frame timer.
LiveCurve::LiveCurve(const DrawingSession& session, Window window, QObject* parent)
    : QObject(parent), session_(session), window_(std::move(window)), pictureOverlay_(new CurveOverlay(window_.picture)) {
    pictureOverlay_->setObjectName(QStringLiteral("liveCurve"));
    window_.aField->installEventFilter(this);
    // Typing while a is being turned moves the curve along.
    connect(window_.aField, &QLineEdit::textEdited, this, [this] {
        if (turning_) showCurveFor(fieldsInput(), {});
    });
    announceTimer_.setSingleShot(true);
    announceTimer_.setInterval(kAnnouncementInterval);
    connect(&announceTimer_, &QTimer::timeout, this, [this] {
        // With nothing waiting the timer stays off, and the next message is said at once.
        // Otherwise it is started again, so that a later message waits its turn too.
        if (pendingAnnouncement_.isEmpty()) return;
        window_.announcer->announce(pendingAnnouncement_);
        pendingAnnouncement_.clear();
        announceTimer_.start();
    });
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &LiveCurve::nextSweepFrame);
}

LiveCurve::~LiveCurve() {
    if (sweep_) qApp->removeEventFilter(this);
}

// May be called again for the same view: projected is replaced, while the overlay and the event
// filter are kept. Another view gets a new overlay as its child and is watched for keys.
void LiveCurve::watchProjection(QWidget* view, std::function<std::optional<Projected>()> projected) {
    projected_ = std::move(projected);
    if (projectionOverlay_ && projectionOverlay_->parent() == view) return;
    projectionOverlay_ = new CurveOverlay(view);
    projectionOverlay_->setObjectName(QStringLiteral("liveCurve"));
    view->installEventFilter(this);
}

std::optional<PlotInput> LiveCurve::fieldsInput() const {
    // A value past the range says so from Kreslení only.
    return validInput(window_.fields());
}

// Draws on the picture and, when projected_ gives a placement, on the projection. Without input
// both overlays are still set, with the caption and no line. Both curves are computed for the
// picture's size in device pixels, then placed at each surface's own scale.
void LiveCurve::showCurveFor(const std::optional<PlotInput>& input, const QString& caption) {
    PictureBox* picture = window_.picture;
    const Colour colour = session_.counter().penColour();
    const qreal ratio = picture->devicePixelRatioF();
    const QSize pixels =
        picture->hasContent() ? QSize(picture->raster().width(), picture->raster().height()) : picture->pixelSize();
    CurveOverlay::Drawing onPicture{{}, colour, kPicturePen, caption, kPictureCaptionPixels, {}};
    if (input) {
        const double margin = kPicturePen * ratio + 2;
        // Dividing by the ratio turns device pixels into the widget's logical ones: at ratio 2,
        // column 100 is placed at 100.5 / 2 = 50.25.
        onPicture.pieces = placed(curveOrNothing(*input, pixels.width(), pixels.height(), 0.25, margin), {}, 1 / ratio);
    }
    pictureOverlay_->setDrawing(std::move(onPicture));

    const std::optional<Projected> shown = projectionOverlay_ && projected_ ? projected_() : std::nullopt;
    if (!shown) return;
    const qreal height = shown->viewHeight;
    const qreal pen = std::ceil(kProjectionPenShare * height);
    // Cut to the picture, as its own curves are.
    const QRectF clip(shown->origin, QSizeF(pixels) * shown->scale);
    CurveOverlay::Drawing onScreen{{}, colour, pen, caption, kProjectionCaptionShare * height, clip};
    if (input && shown->scale > 0) {
        // Pen width and tolerance are meant in the view's pixels but passed in the picture's, so
        // both are divided by the scale: at scale 4, a tolerance of 0.25 becomes 0.0625.
        const double margin = pen / shown->scale + 2;
        onScreen.pieces = placed(curveOrNothing(*input, pixels.width(), pixels.height(), 0.25 / shown->scale, margin),
                                 shown->origin, shown->scale);
    }
    projectionOverlay_->setDrawing(std::move(onScreen));
}

void LiveCurve::endLiveCurve() {
    turning_ = false;
    pictureOverlay_->clear();
    if (projectionOverlay_) projectionOverlay_->clear();
}

// Ends a sweep and a turned curve alike; the application-wide filter comes off only if a sweep had
// put it on.
void LiveCurve::stop() {
    if (sweep_) {
        frameTimer_.stop();
        sweep_.reset();
        qApp->removeEventFilter(this);
    }
    endLiveCurve();
}

void LiveCurve::turn(int decimals, int direction) {
    if (sweep_) stop();
    QLineEdit* field = window_.aField;
    const std::string before = field->text().toStdString();
    // A text that cannot be stepped stays in the field, and the rest goes on with it as it is.
    if (const std::optional<std::string> after = steppedCoefficient(before, decimals, direction))
        setFieldText(field, QString::fromStdString(*after));
    turning_ = true;
    showCurveFor(fieldsInput(), {});
    if (const auto message = texts::turnedCoefficient(field->text().toStdString())) announceSoon(*message);
}

// Says the first message at once, then at most the latest one per interval. With messages at 0,
// 100 and 200 ms, the first is said at 0, the third at 300, and the second is dropped.
void LiveCurve::announceSoon(const QString& message) {
    if (announceTimer_.isActive()) {
        pendingAnnouncement_ = message;
        return;
    }
    window_.announcer->announce(message);
    announceTimer_.start();
}

// Returns true for keys the field must not see. Escape is taken only while a is being turned.
bool LiveCurve::fieldKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    for (const TurningKey& k : kTurningKeys) {
        if (k.key != key.key() || k.modifiers != modifiers) continue;
        turn(k.decimals, k.direction);
        return true;
    }
    if (key.key() == Qt::Key_Escape && turning_) {
        endLiveCurve();
        return true;
    }
    return false;
}

bool LiveCurve::isSweepKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Escape;
}

// The application-wide filter also sees events of objects that are not widgets, which have no
// window here, and of dialogs, which are windows of their own; both give false.
bool LiveCurve::inOurWindows(const QObject* object) const {
    const auto* widget = qobject_cast<const QWidget*>(object);
    const QWidget* window = widget ? widget->window() : nullptr;
    return window && (window == window_.picture->window() ||
                      (projectionOverlay_ && window == projectionOverlay_->parentWidget()));
}

bool LiveCurve::sweepKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        stop();
        return true;
    }
    // A held Space is used up without effect, so auto-repeat does not flip the pause on and off.
    if (key.key() != Qt::Key_Space || key.isAutoRepeat()) return key.key() == Qt::Key_Space;
    Sweep& s = *sweep_;
    const double now = static_cast<double>(s.clock.nsecsElapsed()) / 1e9;
    if (s.paused) {
        // shift is the time spent paused, which is taken off the clock. Paused at 4 s and resumed
        // at 10 s, pausedAt is 4 and shift 6, so at 11 s on the clock the sweep stands at 5 s.
        s.shift = now - s.pausedAt;
        frameTimer_.start();
    } else {
        s.pausedAt = now - s.shift;
        frameTimer_.stop();
    }
    s.paused = !s.paused;
    return true;
}

// Serves the field and the projection's view, and the whole application during a sweep. The
// sweep's keys are tested first, so they win over the field's own Escape.
bool LiveCurve::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // While a sweeps, Space and Escape in the window and in Promítání are its own; a dialog's
        // stay the dialog's.
        if (sweep_ && isSweepKey(key) && inOurWindows(watched)) return sweepKey(key);
        if (watched == window_.aField) return fieldKey(key);
        if (projectionOverlay_ && watched == projectionOverlay_->parent() && key.key() == Qt::Key_A &&
            !(key.modifiers() & ~Qt::KeypadModifier)) {
            startSweep();
            return true;
        }
    }
    // The sweep's keys are not a field's space nor a window's shortcut.
    if (sweep_ && type == QEvent::ShortcutOverride && isSweepKey(static_cast<const QKeyEvent&>(*event)) &&
        inOurWindows(watched))
        event->accept();
    if (watched == window_.aField && type == QEvent::FocusOut && turning_) {
        // A menu opened over the field leaves the curve as it is.
        if (static_cast<const QFocusEvent&>(*event).reason() != Qt::PopupFocusReason) endLiveCurve();
    }
    return QObject::eventFilter(watched, event);
}

std::optional<PlotInput> LiveCurve::sweepLimits() const {
    if (const auto input = fieldsInput()) return input;
    // The fields' a may be anything: only the limits matter here.
    const EntryTexts f = window_.fields();
    // The 1 only gets the limits through validInput; showSweepAt replaces a in each frame.
    if (const auto input = validInput({"1", f.xMin, f.xMax, f.yMin, f.yMax})) return input;
    const std::vector<const SceneDrawing*> drawings = session_.scene().drawings();
    if (drawings.empty()) return std::nullopt;
    return drawings.back()->input;
}

void LiveCurve::startSweep() {
    if (!window_.picture->showsDrawing()) return;
    const std::optional<PlotInput> limits = sweepLimits();
    if (!limits) return;
    // turning_ must be off during a sweep, or the field losing the focus would clear the overlays
    // between frames.
    endLiveCurve();
    // A restart during a sweep finds the filter already installed; only the state below is
    // replaced.
    if (!sweep_) qApp->installEventFilter(this);
    sweep_.emplace(Sweep{*limits, sweepRange(window_.aField->text().toStdString(), kDefaultSweepRange), {}});
    sweep_->clock.start();
    // A frame for each of the screen's refreshes.
    const QScreen* screen = window_.picture->screen();
    // A rate that is unknown or under 30 counts as 60. The interval is in whole milliseconds,
    // rounded down: 60 Hz gives 16, 144 Hz gives 6. The max keeps it from reaching 0.
    const qreal hertz = screen && screen->refreshRate() >= 30 ? screen->refreshRate() : 60;
    frameTimer_.setInterval(std::max(1, static_cast<int>(1000 / hertz)));
    frameTimer_.start();
    showSweepAt(0);
}

void LiveCurve::nextSweepFrame() {
    if (!sweep_ || sweep_->paused) return;
    // Taken from the clock, not from a count of frames, so a late frame skips ahead and the sweep
    // keeps its length.
    const double seconds = static_cast<double>(sweep_->clock.nsecsElapsed()) / 1e9 - sweep_->shift;
    if (seconds >= kSweepSeconds) {
        stop();
        return;
    }
    showSweepAt(seconds);
}

void LiveCurve::showSweepAt(double seconds) {
    if (!sweep_) return;
    PlotInput input = sweep_->limits;
    const long double a = sweptCoefficient(sweep_->range, seconds, kSweepSeconds);
    input.a = Extended(a);
    // When a is exactly 0 no input is passed, so the line is gone for that frame while the caption
    // stays.
    showCurveFor(a != 0 ? std::optional(input) : std::nullopt, texts::sweptCoefficient(a));
}

}  // namespace lomivka
