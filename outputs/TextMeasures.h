// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of a page measured in the scalable face, each text once: a scene's labels stand in the
// same few places and sizes, and a legend tries several layouts of the same entries.

#include <map>
#include <optional>

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

#include "platform/Fonts.h"

namespace lomivka {

inline QFont vectorFont(int pixelSize) { return Fonts::ofApplication().scalable(pixelSize); }

// A face's measures of texts, each text measured once.
class TextMeasures {
public:
    explicit TextMeasures(const QFont& font) : metrics_(font) {}

    const QFontMetricsF& metrics() const { return metrics_; }
    qreal advance(const QString& text) const { return entry(text).advance; }
    QRectF ink(const QString& text) const {
        Measured& m = entry(text);
        if (!m.ink) m.ink = metrics_.tightBoundingRect(text);
        return *m.ink;
    }
    // As QFontMetricsF::elidedText, which leaves a text that fits as it is.
    QString elided(const QString& text, Qt::TextElideMode mode, qreal width) const {
        // Well inside the width, whatever the rounding to Qt's fixed point.
        constexpr qreal kSurelyFits = 0.1;
        return advance(text) <= width - kSurelyFits ? text : metrics_.elidedText(text, mode, width);
    }

private:
    struct Measured {
        qreal advance;
        std::optional<QRectF> ink;
    };
    Measured& entry(const QString& text) const {
        auto found = measured_.find(text);
        if (found == measured_.end()) found = measured_.emplace(text, Measured{metrics_.horizontalAdvance(text), {}}).first;
        return found->second;
    }

    QFontMetricsF metrics_;
    mutable std::map<QString, Measured> measured_;
};

}  // namespace lomivka
