// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleImage.h"

#include <QAccessibleWidget>

#include "PictureBox.h"

namespace lomivka {

namespace {

// Presents marked widgets to screen readers as childless graphics. makeAccessibleImage installs
// one factory and sets a property on the widget; when Qt asks for an interface, the factory
// answers for marked widgets and returns null for the rest. State and description are read from
// the widget at each call, so no copy of them has to be kept up to date.
class AccessibleImage final : public QAccessibleWidget {
public:
    explicit AccessibleImage(QWidget* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A widget that is not a PictureBox keeps the state Qt works out for it.
        if (const auto* picture = dynamic_cast<const PictureBox*>(widget())) s.invisible = !picture->showsDrawing();
        return s;
    }

    // An image has no parts: what is drawn over it for a moment (the live curve) is said in words.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Description) return QAccessibleWidget::text(t);
        // While exploringText() holds a value it takes the place of the widget's own description.
        if (const auto* picture = dynamic_cast<const PictureBox*>(widget()); picture && picture->exploringText())
            return *picture->exploringText();
        return widget()->accessibleDescription();
    }
};

constexpr char kImageMark[] = "lomivkaAccessibleImage";

QAccessibleInterface* accessibleImage(const QString&, QObject* object) {
    auto* image = dynamic_cast<QWidget*>(object);
    return image && image->property(kImageMark).toBool() ? new AccessibleImage(image) : nullptr;
}

}  // namespace

void makeAccessibleImage(QWidget& image) {
    // The initialiser of a static runs once, so further images do not install the factory again.
    static const bool registered = (QAccessible::installFactory(accessibleImage), true);
    (void)registered;
    image.setProperty(kImageMark, true);
}

}  // namespace lomivka
