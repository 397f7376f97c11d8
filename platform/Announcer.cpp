// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace lomivka {

namespace {

class AccessibleAnnouncer final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<const Announcer*>(widget())->lastMessage() : QString();
    }
};

// What holds the notification: to screen readers a status bar, whose notifications they speak
// without first naming the role ("oznámení" before every step of a trace would cost the listener
// most of a second each time). It draws nothing and takes no input.
class AnnouncementBar final : public QWidget {
public:
    explicit AnnouncementBar(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("announcementBar"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
    }
};

QAccessibleInterface* accessibleAnnouncer(const QString&, QObject* object) {
    if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AccessibleAnnouncer(announcer);
    if (auto* bar = dynamic_cast<AnnouncementBar*>(object)) return new QAccessibleWidget(bar, QAccessible::StatusBar);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(new AnnouncementBar(parent)) {
    static const bool registered = (QAccessible::installFactory(accessibleAnnouncer), true);
    (void)registered;
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& message) {
    message_ = message;
    // Appearing is what screen readers announce: hidden first, so that every message appears.
    hide();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
}

}  // namespace lomivka
