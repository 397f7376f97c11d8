// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faces the windows and the drawing surface use, chosen once for the application.

#include <QFont>
#include <QString>

namespace lomivka {

class Fonts {
public:
    // The application's choice, made at the first call (start-up makes it), which needs the
    // application object. On Linux it loads the bitmap face "MS Sans Serif" of Debian's
    // fonts-wine with all its strikes (characters 11, 13 and 16 pixels high); on Windows the
    // system has its own.
    static const Fonts& ofApplication();

    // "MS Sans Serif" with characters `height` pixels high, as the designed windows ask for it:
    // the bitmap strike for that height where there is one; otherwise, and on a scaled screen,
    // where bitmaps cannot be scaled, a scalable sans-serif face of the same height chosen here
    // rather than by fontconfig. form() is for controls (logical pixels, scaled with the
    // screen), surface() for the raster surface (device pixels, drawn unscaled).
    QFont form(int height) const;
    QFont surface(int height) const;
    // The scalable face with characters `height` pixels high, for text at any size (print).
    QFont scalable(int height) const;

    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

private:
    Fonts();

    bool designedFaceLoaded_ = false;
    QString scalableFace_;
};

}  // namespace lomivka
