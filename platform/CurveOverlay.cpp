// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveOverlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ColourConversion.h"

namespace lomivka {

namespace {

// Paints dashed curves and a boxed caption on a child widget that follows its parent's size
// through an event filter. setDrawing stores the drawing and asks for a repaint of the old and new
// ink; paintEvent draws from what was stored. Both take the caption's place from captionRect, so
// the repainted area and the painted box agree. Being hidden stands for having nothing to draw.
QFont captionFont(qreal pixels) {
    QFont font;
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setBold(true);
    return font;
}

}  // namespace

CurveOverlay::CurveOverlay(QWidget* over) : QWidget(over) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->rect());
    over->installEventFilter(this);
    hide();
}

bool CurveOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

QRect CurveOverlay::captionRect(const Drawing& drawing) const {
    if (drawing.caption.isEmpty()) return {};
    const QFontMetrics metrics(captionFont(drawing.captionPixels));
    const int margin = qRound(drawing.captionPixels / 3);
    // With captionPixels 24 the margin is 8: the text's box starts at (8, 8), then grows by 4 to
    // the left and right.
    return QRect(QPoint(margin, margin), metrics.size(Qt::TextSingleLine, drawing.caption))
        .adjusted(-margin / 2, 0, margin / 2, 0);
}

QRegion CurveOverlay::inkedArea(const Drawing& drawing) const {
    // A pen 2 wide gives 1 + 2 = 3 pixels on each side.
    const int reach = qCeil(drawing.penWidth / 2) + 2;  // the pen's half and antialiasing
    QRegion curve;
    // One box per segment keeps the region narrow; a horizontal segment's box has no height until
    // the reach is added. A piece of a single point adds nothing.
    for (const QPolygonF& piece : drawing.pieces)
        for (qsizetype i = 1; i < piece.size(); ++i)
            curve += QRectF(piece[i - 1], piece[i]).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    if (!drawing.clip.isEmpty()) curve &= drawing.clip.toAlignedRect();
    return (curve + captionRect(drawing)) & rect();
}

void CurveOverlay::setDrawing(Drawing drawing) {
    // Taken before drawing_ is replaced, or the old curve's place would be lost and its ink left
    // on screen.
    const QRegion old = isHidden() ? QRegion() : inkedArea(drawing_);
    drawing_ = std::move(drawing);
    if (isHidden()) {
        show();  // repaints what it covers
        return;
    }
    update(old + inkedArea(drawing_));
}

void CurveOverlay::clear() {
    if (isHidden()) return;
    drawing_ = {};
    hide();  // the widget under it repaints what it covered
}

void CurveOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dashed, so the curve being turned never passes for one drawn by Kreslení.
    QPen pen(toQColor(drawing_.colour), drawing_.penWidth, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(pen);
    if (!drawing_.clip.isEmpty()) painter.setClipRect(drawing_.clip);
    for (const QPolygonF& piece : drawing_.pieces) painter.drawPolyline(piece);
    // The clip belongs to the curve; the caption may lie outside it.
    painter.setClipping(false);
    const QRect caption = captionRect(drawing_);
    if (caption.isEmpty()) return;
    // On a pale box, readable over any curve.
    painter.fillRect(caption, QColor(255, 255, 255, 220));
    painter.setFont(captionFont(drawing_.captionPixels));
    painter.setPen(Qt::black);
    painter.drawText(caption, Qt::AlignCenter, drawing_.caption);
}

}  // namespace lomivka
