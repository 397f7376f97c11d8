// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "SystemColors.h"

namespace lomivka {

namespace {

// To screen readers the picture is an image with the description of what it shows, showing
// exactly while it shows a drawing.
class AccessiblePicture final : public QAccessibleWidget {
public:
    explicit AccessiblePicture(PictureBox* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = !static_cast<const PictureBox*>(widget())->showsDrawing();
        return s;
    }

    // The description says what the picture shows, and only that (Qt would fall back to the
    // tooltip, which names the commands).
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Description ? widget()->accessibleDescription() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessiblePicture(const QString&, QObject* object) {
    auto* picture = dynamic_cast<PictureBox*>(object);
    return picture ? new AccessiblePicture(picture) : nullptr;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    static const bool registered = (QAccessible::installFactory(accessiblePicture), true);
    (void)registered;
}

QSize PictureBox::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

PictureSurface& PictureBox::makeSurface() {
    if (!surface_)
        surface_ = std::make_unique<PictureSurface>(pixelSize(), systemColor(SystemColor::WindowText), devicePixelRatioF());
    return *surface_;
}

void PictureBox::drawGraph(const PlotInput& input, const EntryTexts& texts, GraphCounter& counter) {
    makeSurface().drawGraph(input, texts, counter, pixelSize(), devicePixelRatioF(), [this] { setVisible(true); });
}

void PictureBox::erase(Coord right, Coord bottom) { makeSurface().erase(right, bottom); }

void PictureBox::paintEvent(QPaintEvent*) {
    if (!surface_ || surface_->raster().image().isNull()) return;
    QImage shown = surface_->raster().image();
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, shown);
}

}  // namespace lomivka
