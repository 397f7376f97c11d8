// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page shown full screen for a projector: drawn for the screen's size, white around it.
// Escape or F11 closes it. To screen readers it is an image with a description.

#include <functional>

#include <QImage>
#include <QWidget>

#include "outputs/rendering/DisplayList.h"
#include "outputs/rendering/FigurePainter.h"

class QScreen;

namespace lomivka {

class ProjectionView final : public QWidget {
public:
    // figureFor makes the page for a screen of the given size, in the view's pixels; closed is
    // called when the view closes.
    ProjectionView(std::function<Figure(QSizeF)> figureFor, std::function<void()> closed, QWidget* parent = nullptr);

    // Opens full screen on the screen; where it is the only one, the view stays above the other
    // windows and takes all the keyboard.
    void showOn(QScreen* screen);
    // Draws the page anew, as after a change of what it shows.
    void refresh();
    const Figure& figure() const { return figure_; }
    // The page as last drawn, in the screen's pixels: a repaint only copies it.
    const QImage& frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void renderFrame();

    std::function<Figure(QSizeF)> figureFor_;
    QImage frame_;
    std::function<void()> closed_;
    Figure figure_;
    // The glyphs and lines of the last frame, for the next.
    PaintMemory memory_;
};

class DrawingSession;
class LiveCurve;

// The view of the session's picture and its legend, named for screen readers; the live curve
// shows in it too. closed is called when it closes.
ProjectionView* makeProjectionView(const DrawingSession& session, LiveCurve& liveCurve, std::function<void()> closed,
                                   QWidget* parent);

}  // namespace lomivka
