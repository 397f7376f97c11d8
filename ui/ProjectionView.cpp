// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProjectionView.h"

#include "LiveCurve.h"
#include "Texts.h"
#include "engine/DrawingSession.h"

#include "outputs/rendering/FigurePainter.h"

#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "platform/AccessibleImage.h"

namespace lomivka {

ProjectionView::ProjectionView(std::function<Figure(QSizeF)> figureFor, std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window), figureFor_(std::move(figureFor)), closed_(std::move(closed)) {
    makeAccessibleImage(*this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void ProjectionView::showOn(QScreen* screen) {
    const bool onlyScreen = QGuiApplication::screens().size() <= 1;
    setWindowModality(onlyScreen ? Qt::ApplicationModal : Qt::NonModal);
    setWindowFlag(Qt::WindowStaysOnTopHint, onlyScreen);
    winId();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    refresh();
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void ProjectionView::refresh() {
    renderFrame();
    update();
}

void ProjectionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderFrame();
}

// Drawn crisp, like the picture on the screen, and once for each change: at 4K a hundred
// curves drawn smooth would take several frames.
void ProjectionView::renderFrame() {
    figure_ = figureFor_(QSizeF(size()));
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The same frame drawn over while the size holds: a new one of a 4K screen costs more in
    // fresh memory than a third of the drawing.
    if (frame_.size() != pixels || frame_.devicePixelRatio() != ratio) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
        frame_.setDevicePixelRatio(ratio);
    }
    // The page's white reaches the frame's edge only at a whole ratio.
    if (ratio != std::floor(ratio)) frame_.fill(Qt::white);
    QPainter painter(&frame_);
    paintFigure(painter, figure_, &memory_);
}

void ProjectionView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), frame_, QRectF(QPointF(event->rect().topLeft()) * frame_.devicePixelRatio(),
                                                    QSizeF(event->rect().size()) * frame_.devicePixelRatio()));
}

void ProjectionView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProjectionView::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (closed_) closed_();
}

ProjectionView* makeProjectionView(const DrawingSession& session, LiveCurve& liveCurve, std::function<void()> closed,
                                   QWidget* parent) {
    const auto figureFor = [&session](QSizeF screen) {
        if (!session.hasSurface()) return Figure{screen, 1.0, {}};
        return projectionFigure(session.scene(), texts::legendOf(session.scene()), screen);
    };
    auto* view = new ProjectionView(figureFor, std::move(closed), parent);
    view->setObjectName(QStringLiteral("projection"));
    view->setWindowTitle(QString::fromUtf8(texts::kProjectionName));
    view->setAccessibleName(QString::fromUtf8(texts::kProjectionName));
    liveCurve.watchProjection(view, [view] {
        // The page's first layer is the picture, placed and scaled on the screen.
        if (!view->isVisible() || view->figure().layers.empty()) return std::optional<LiveCurve::Projected>();
        const Layer& shown = view->figure().layers.front();
        return std::optional(LiveCurve::Projected{shown.origin, shown.scale, static_cast<qreal>(view->height())});
    });
    return view;
}

}  // namespace lomivka
