// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of a page measured in the scalable face, each text once: a scene's labels stand in the
// same few places and sizes, a legend tries several layouts of the same entries, and a page is
// drawn again with most of its texts.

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
        // Enough for the labels and legends of many lessons; then they are measured again.
        constexpr std::size_t kMostTexts = 4096;
        auto found = measured_.find(text);
        if (found == measured_.end()) {
            if (measured_.size() >= kMostTexts) measured_.clear();
            found = measured_.emplace(text, Measured{metrics_.horizontalAdvance(text), {}}).first;
        }
        return found->second;
    }

    QFontMetricsF metrics_;
    mutable std::map<QString, Measured> measured_;
};

// The face's measures at a pixel size, kept for the thread's life: a page drawn again, as the
// projector's is after each drawing, measures only its new texts.
inline const TextMeasures& measuresAt(int pixelSize) {
    thread_local std::map<int, TextMeasures> kept;
    if (const auto found = kept.find(pixelSize); found != kept.end()) return found->second;
    return kept.try_emplace(pixelSize, vectorFont(pixelSize)).first->second;
}

}  // namespace lomivka
