// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFrame.h"

#include <optional>

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace lomivka {

namespace {

constexpr int kFrameWaitMs = 1000;
constexpr int kFramePollMs = 50;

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
        const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
        // Once the frame is known the user takes over; a centred window may still settle its
        // own size, and is centred again until the wait is over.
        settled_ = !frame.isNull() && outerSize_.has_value();
        if (outerSize_) {
            const QSize client = *outerSize_ - frame;
            if (window_->size() != client) window_->resize(client);
        }
        QPoint target = topLeft_.value_or(QPoint());
        if (!topLeft_) {
            const QScreen* screen = window_->screen();
            if (!screen) return;
            target = screen->availableGeometry().center() - QRect(QPoint(), window_->size() + frame).center();
        }
        if (window_->pos() != target) window_->move(target);  // move() places the frame
    }

    QWidget* window_;
    std::optional<QPoint> topLeft_;
    std::optional<QSize> outerSize_;
    bool settled_ = false;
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
