// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dashed curve and a caption drawn over a widget, never into what it shows: the picture's
// pixels, copies and files stay as they are. It covers the widget it is made over, takes no
// input and shows only while it has something to draw; each change repaints only the strips
// along the old and the new curve, so a step stays cheap on a large screen.

#include <vector>

#include <QPolygonF>
#include <QString>
#include <QWidget>

#include "engine/Colours.h"

namespace lomivka {

class CurveOverlay final : public QWidget {
public:
    explicit CurveOverlay(QWidget* over);

    struct Drawing {
        std::vector<QPolygonF> pieces;  // in the widget's coordinates
        Colour colour;
        qreal penWidth = 2;
        QString caption;  // large, at the top left; none when empty
        qreal captionPixels = 24;
        QRectF clip;  // the curve is cut to it, when it is not empty
    };
    void setDrawing(Drawing drawing);
    void clear();
    // Whether it has a drawing to show (shown while the widget under it is).
    bool showsCurve() const { return !isHidden(); }
    const Drawing& drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the drawing puts ink, in strips along each segment.
    QRegion inkedArea(const Drawing& drawing) const;
    QRect captionRect(const Drawing& drawing) const;

    Drawing drawing_;
};

}  // namespace lomivka
