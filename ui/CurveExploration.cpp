// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveExploration.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "SpokenTexts.h"
#include "Texts.h"
#include "engine/CurveSound.h"
#include "engine/ValueTable.h"
#include "platform/Announcer.h"
#include "platform/PictureBox.h"
#include "platform/SoundPlayer.h"

namespace lomivka {

// Lets a listener walk along the drawn curves. start() lists the scene items that have a curve,
// sets a trace on one and gives the picture the focus; from then on eventFilter hands the
// picture's key presses to handleKey, which moves the trace and has sayPoint mark and announce the
// new place. A set trace_ is what exploring means, and end() clears it along with the marker. The
// scene belongs to the session and may change meanwhile, so tracedDrawing() looks the drawing up
// afresh.
CurveExploration::CurveExploration(const DrawingSession& session, PictureBox* picture, Announcer* announcer,
                                   KeyboardHooks hooks, QObject* parent)
    : QObject(parent), session_(session), picture_(picture), announcer_(announcer), hooks_(std::move(hooks)) {
    sound_ = std::make_unique<SoundPlayer>(this, [this](SoundOutcome outcome) {
        if (outcome != SoundOutcome::NoDevice || saidNoSound_) return;
        saidNoSound_ = true;
        announcer_->announce(QString::fromUtf8(texts::kNoSoundDevice));
    });
    picture_->installEventFilter(this);
}

// Defined here, where SoundPlayer is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CurveExploration::~CurveExploration() = default;

// The picture is otherwise disabled and never a Tab stop; the last curve drawn first, at its
// vertex, named with the keys to use.
void CurveExploration::start() {
    if (!picture_->showsDrawing()) {
        announcer_->announce(QString::fromUtf8(texts::kNothingDrawn));
        return;
    }
    traceable_.clear();
    const std::vector<SceneItem>& items = session_.scene().items();
    // Drawings that have not reached their curve are left out, as are the scene's other items.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (const auto* d = std::get_if<SceneDrawing>(&items[i]); d && d->progress.step >= DrawingStep::Curve)
            traceable_.push_back(i);
    if (traceable_.empty()) {
        announcer_->announce(QString::fromUtf8(texts::kNothingDrawn));
        return;
    }
    // Skipped on a restart while exploring: the keyboard may already be on the picture, and
    // remembering that would lose the place to return to.
    if (!trace_ && hooks_.takeKeyboard) hooks_.takeKeyboard();
    // An old trace would pass its x on in traceCurve.
    trace_.reset();
    traceCurve(traceable_.size() - 1);
    showPoint();
    // The picture says only this as it takes the focus, not the whole description.
    const QString start = texts::traceStart(*tracedDrawing(), !saidKeys_);
    saidKeys_ = true;
    picture_->setExploringText(start);
    // A picture that already has the focus gets no new focus event, so the text is announced
    // directly.
    if (picture_->hasFocus()) {
        say(start);
        return;
    }
    // Qt gives no focus to a disabled widget, so enabling comes first.
    picture_->setEnabled(true);
    picture_->setFocus(Qt::ShortcutFocusReason);
}

void CurveExploration::sayWholePicture() {
    if (!picture_->showsDrawing()) {
        announcer_->announce(QString::fromUtf8(texts::kNothingDrawn));
        return;
    }
    say(texts::spokenDescription(session_.scene()));
}

void CurveExploration::say(const QString& text) { announcer_->announce(text); }

// Gives null when either index is out of range or the item is no longer a drawing. The pointer
// leads into the scene's own list, so don't keep it across a change of the scene.
const SceneDrawing* CurveExploration::tracedDrawing() const {
    const std::vector<SceneItem>& items = session_.scene().items();
    if (tracedDrawing_ >= traceable_.size() || traceable_[tracedDrawing_] >= items.size()) return nullptr;
    return std::get_if<SceneDrawing>(&items[traceable_[tracedDrawing_]]);
}

void CurveExploration::traceCurve(std::size_t drawing) {
    // Read before emplace destroys the old trace.
    const std::optional<long double> x = trace_ ? std::optional(trace_->point().x) : std::nullopt;
    tracedDrawing_ = drawing;
    const SceneDrawing* d = tracedDrawing();
    trace_.emplace(d->input, d->width, d->height);
    if (x) trace_->moveTo(*x);  // the same x on the next curve, for comparing them
}

void CurveExploration::showPoint() {
    const TracePoint point = trace_->point();
    picture_->setMarker(QPointF(static_cast<qreal>(point.column), static_cast<qreal>(point.row)));
}

void CurveExploration::sayPoint(bool newCurve) {
    const SceneDrawing* d = tracedDrawing();
    if (!trace_ || !d) return;
    showPoint();
    const TracePoint point = trace_->point();
    say(newCurve ? texts::traceOtherCurve(point, *d, trace_->atEnd()) : texts::tracePoint(point, *d, trace_->atEnd()));
}

// Needs trace_ set. Returns true for a key it used up, false to let the picture have it. Keys that
// move the trace break out of the switch to the common announcement; the others return by
// themselves.
bool CurveExploration::handleKey(const QKeyEvent& key) {
    const bool byPixel = key.modifiers().testFlag(Qt::ControlModifier);
    const std::size_t curves = traceable_.size();
    bool newCurve = false;
    switch (key.key()) {
        case Qt::Key_Left: byPixel ? trace_->stepColumn(-1) : trace_->stepTenth(-1); break;
        case Qt::Key_Right: byPixel ? trace_->stepColumn(1) : trace_->stepTenth(1); break;
        case Qt::Key_Home: trace_->toLeftEnd(); break;
        case Qt::Key_End: trace_->toRightEnd(); break;
        case Qt::Key_V: trace_->toVertex(); break;
        case Qt::Key_PageUp:
            // Adding curves first keeps the unsigned index from going below zero: with 3 curves, 0
            // goes to (0 + 3 - 1) % 3 = 2. With one curve the index stays 0 and that curve is
            // named again.
            traceCurve((tracedDrawing_ + curves - 1) % curves);
            newCurve = true;
            break;
        case Qt::Key_PageDown:
            traceCurve((tracedDrawing_ + 1) % curves);
            newCurve = true;
            break;
        case Qt::Key_S: sayWholePicture(); return true;
        case Qt::Key_T:
            if (const SceneDrawing* d = tracedDrawing()) say(texts::spokenColumn(*d, tableXs(d->input)));
            return true;
        case Qt::Key_H:
            playCurve(key.modifiers().testFlag(Qt::ShiftModifier) ? kSlowSoundSeconds : kSoundSeconds);
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab: end(); return true;
        default: return false;
    }
    sayPoint(newCurve);
    return true;
}

void CurveExploration::playCurve(double seconds) {
    const SceneDrawing* d = tracedDrawing();
    if (!d) return;
    sound_->play(curveSound(soundRequestFor(*d, seconds)), kSoundRate, QString::fromUtf8(texts::kSoundName));
}

void CurveExploration::end() {
    // Giving the keyboard back below takes the focus from the picture while trace_ is still set,
    // which can queue a second end(); that one stops here.
    if (!trace_) return;
    // The keyboard goes back before the picture is disabled, so that the picture's description
    // comes back unsaid, and so that Qt does not hand the focus of a disabled picture to the next
    // control: a screen reader read field a's value then, before the command that ended the trace.
    if (picture_->hasFocus() && hooks_.giveKeyboardBack) hooks_.giveKeyboardBack();
    sound_->stop();
    trace_.reset();
    traceable_.clear();
    picture_->setMarker(std::nullopt);
    picture_->setExploringText(std::nullopt);
    picture_->setEnabled(false);
}

bool CurveExploration::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_ || !trace_) return false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The traced drawing has gone from the scene: exploring ends and the key goes on to the
        // picture. Escape needs no such check, as handleKey ends the trace for it anyway.
        if (key->key() != Qt::Key_Escape && !tracedDrawing()) {
            end();
            return false;
        }
        return handleKey(*key);
    }
    if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a moment leaves the trace as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Queued so that Qt finishes moving the focus before end() disables the picture; with this
        // as context, the call is dropped if the object is destroyed first.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, this, [this] { end(); });
    }
    return false;
}

}  // namespace lomivka
