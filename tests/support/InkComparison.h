// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compares a vector picture rendered back to pixels with the raster it stands for: ink where
// the raster has ink, within a pixel, each way; each colour in about the same amount (where
// strokes cross, which colour shows at a pixel's edge may differ); text in the same places.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

namespace lomivka {

// Empty when the two agree, else what differs first. Text cells are left out of the ink
// comparison; their glyphs are compared by bounding box, except in cells that later strokes cross.
// How the vector picture was drawn back to pixels: crisp (every pixel whose centre a shape
// covers) or antialiased (edges blended, so fewer pixels show a colour whole).
enum class Rendering { Crisp, Antialiased };

inline std::string compareInk(const QImage& rasterImage, const QImage& vectorImage, Rendering rendering,
                              const std::vector<QRect>& texts, const std::vector<QRect>& crossedCells = {}) {
    if (rasterImage.size() != vectorImage.size()) return "sizes differ";
    const QImage raster = rasterImage.convertToFormat(QImage::Format_RGB32);
    const QImage vector = vectorImage.convertToFormat(QImage::Format_RGB32);
    const int w = raster.width(), h = raster.height();
    const auto rgb = [](const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffffu; };
    const auto white = QRgb{0xffffff};
    // A rendered edge may be a blend; ink is what is clearly not paper.
    const auto isInk = [&](QRgb c) {
        return 3 * 255 - qRed(c) - qGreen(c) - qBlue(c) > 96;
    };
    std::vector<char> textArea(static_cast<std::size_t>(w * h), 0);
    for (const QRect& t : texts) {
        const QRect r = t.adjusted(-2, -2, 2, 2).intersected(raster.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) textArea[static_cast<std::size_t>(y * w + x)] = 1;
    }
    const auto near = [&](const QImage& image, int x, int y, auto matches) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < w && v < h && matches(rgb(image, u, v))) return true;
            }
        return false;
    };
    std::ostringstream report;
    std::map<QRgb, long> rasterCount, vectorCount;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!textArea[static_cast<std::size_t>(y * w + x)] && rgb(raster, x, y) != white) rasterCount[rgb(raster, x, y)];
    // Only pixels a shape covers (nearly) wholly count for a colour; blended edges do not.
    const auto coveredBy = [&rasterCount](QRgb c) {
        for (const auto& entry : rasterCount)
            if (std::abs(qRed(c) - qRed(entry.first)) <= 32 && std::abs(qGreen(c) - qGreen(entry.first)) <= 32 &&
                std::abs(qBlue(c) - qBlue(entry.first)) <= 32)
                return entry.first;
        return white;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (textArea[static_cast<std::size_t>(y * w + x)]) continue;
            const QRgb r = rgb(raster, x, y), v = rgb(vector, x, y);
            if (r != white) {
                ++rasterCount[r];
                if (!near(vector, x, y, isInk)) {
                    report << "raster ink " << std::hex << r << std::dec << " at " << x << "," << y
                           << " has no vector ink within a pixel";
                    return report.str();
                }
            }
            if (isInk(v)) {
                ++vectorCount[coveredBy(v)];
                if (!near(raster, x, y, [white](QRgb c) { return c != white; })) {
                    report << "vector ink " << std::hex << v << std::dec << " at " << x << "," << y
                           << " lies more than a pixel from raster ink";
                    return report.str();
                }
            }
        }
    // Pens as wide as drawn: each colour covers about as many pixels. A vector pen covers a
    // little more than the raster's square stamps on a slant; blended edges count for none.
    // A 1-pixel pen for a 3-pixel one falls well outside (measured: 0.68-0.80 crisp).
    const double low = rendering == Rendering::Crisp ? 0.9 : 0.6, high = rendering == Rendering::Crisp ? 1.4 : 1.2;
    for (const auto& [colour, count] : rasterCount) {
        const long drawn = vectorCount[colour];
        const auto share = static_cast<double>(drawn), whole = static_cast<double>(count);
        if (share < low * whole - 4 || share > high * whole + 4) {
            report << "colour " << std::hex << colour << std::dec << ": " << count << " raster pixels, " << drawn
                   << " vector pixels";
            return report.str();
        }
    }
    // Text: the glyphs' bounding boxes agree within two pixels.
    const auto glyphBox = [&](const QImage& image, const QRect& t) {
        QRect box;
        const QRect r = t.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (isInk(rgb(image, x, y))) box |= QRect(x, y, 1, 1);
        return box;
    };
    for (const QRect& t : texts) {
        if (std::any_of(crossedCells.begin(), crossedCells.end(), [&](QRect c) { return c == t; })) continue;
        const QRect a = glyphBox(raster, t), b = glyphBox(vector, t);
        const bool agree = std::abs(a.left() - b.left()) <= 2 && std::abs(a.top() - b.top()) <= 2 &&
                           std::abs(a.right() - b.right()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 2;
        if (!agree || a.isEmpty() != b.isEmpty()) {
            report << "text at " << t.x() << "," << t.y() << ": raster glyphs " << a.x() << "," << a.y()
                   << " " << a.width() << "x" << a.height() << ", vector glyphs " << b.x() << "," << b.y() << " "
                   << b.width() << "x" << b.height();
            return report.str();
        }
    }
    return {};
}

}  // namespace lomivka
