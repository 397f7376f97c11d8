// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFrame.h"

#include <optional>

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#ifdef LOMIVKA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace lomivka {

namespace {

constexpr int kFrameWaitMs = 1000;
constexpr int kFramePollMs = 50;

// The frame the designed outer sizes allow for. Frames up to this thick (none, openbox, xfwm4,
// Wine) take their room from the client area as designed; a thicker one (metacity's tall title
// bar) would cut controls off, so the window grows by the difference instead.
constexpr QSize kStandardFrame(10, 34);

// The frame a window manager announces for a window (_NET_FRAME_EXTENTS), where Qt knows none.
QMargins announcedFrame([[maybe_unused]] const QWidget* window) {
#ifdef LOMIVKA_HAVE_XCB
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window->internalWinId()) return {};
    xcb_connection_t* c = x11->connection();
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    if (!atom) return {};
    const xcb_atom_t extents = atom->atom;
    free(atom);
    if (extents == XCB_ATOM_NONE) return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window->internalWinId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        margins = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }
    free(reply);
    return margins;
#else
    return {};
#endif
}

struct Frame {
    QMargins margins;
    bool knownToQt;  // then move() places the frame; otherwise it places the client area
};

Frame frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    const QMargins qt(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                      outer.bottom() - inner.bottom());
    if (!qt.isNull()) return {qt, true};
    return {announcedFrame(window), false};
}

QSize thickness(const QMargins& m) { return QSize(m.left() + m.right(), m.top() + m.bottom()); }

class FramePlacement final : public QObject {
public:
    FramePlacement(QWidget* window, std::optional<QPoint> topLeft, std::optional<QSize> outerSize)
        : QObject(window), window_(window), topLeft_(topLeft), outerSize_(outerSize) {
        window->installEventFilter(this);
        poll_.setInterval(kFramePollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            waited_ += kFramePollMs;
            if (!settled_ && window_->isVisible()) place();
            if (settled_ || waited_ >= kFrameWaitMs) {
                settled_ = true;
                poll_.stop();
            }
        });
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // The frame may come without any event of its own: look again now and then.
                // Without a window manager none ever comes: then the first placement stays.
                settled_ = false;
                place();
                waited_ = 0;
                poll_.start();
                break;
            case QEvent::WindowStateChange:
                // A window shown maximised or minimised first is placed when first restored.
                if (window_->windowState() == Qt::WindowNoState && !placedNormal_) {
                    settled_ = false;
                    place();
                    waited_ = 0;
                    poll_.start();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ActivationChange:  // the frame may have come without either
                if (!settled_) place();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void place() {
        if (window_->windowState() != Qt::WindowNoState) {  // maximised or minimised as asked
            settled_ = true;
            return;
        }
        placedNormal_ = true;
        const Frame frame = frameOf(window_);
        const QSize frameSize = thickness(frame.margins);
        // Once the frame is known the user takes over; a centred window may still settle its
        // own size, and is centred again until the wait is over.
        settled_ = !frameSize.isNull() && outerSize_.has_value();
        if (outerSize_) {
            const QSize client = *outerSize_ - frameSize.boundedTo(kStandardFrame);
            if (window_->size() != client) window_->resize(client);
        }
        QPoint target = topLeft_.value_or(QPoint());
        if (!topLeft_) {
            const QScreen* screen = window_->screen();
            if (!screen) return;
            target = screen->availableGeometry().center() - QRect(QPoint(), window_->size() + frameSize).center();
        }
        if (!frame.knownToQt) target += QPoint(frame.margins.left(), frame.margins.top());
        if (window_->pos() != target) window_->move(target);
    }

    QWidget* window_;
    std::optional<QPoint> topLeft_;
    std::optional<QSize> outerSize_;
    bool settled_ = false;
    bool placedNormal_ = false;  // placed at least once in the normal state
    QTimer poll_;
    int waited_ = 0;
};

}  // namespace

void placeByFrame(QWidget* window, QPoint topLeft, QSize outerSize) {
    new FramePlacement(window, topLeft, outerSize);
    window->move(topLeft);
    window->resize(outerSize);
}

void centreByFrame(QWidget* window) { new FramePlacement(window, std::nullopt, std::nullopt); }

}  // namespace lomivka
