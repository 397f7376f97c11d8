// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <algorithm>

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtEndian>

namespace lomivka {

namespace {

const QString kFormFace = QStringLiteral("MS Sans Serif");

// The face's strikes are known by their cell height; the designed sizes name character heights.
int strikeFor(int characterHeight) {
    switch (characterHeight) {
        case 11: return 13;  // 8 points
        case 13: return 16;  // 10 points
        case 16: return 20;  // 12 points
        default: return 0;
    }
}

#ifndef Q_OS_WIN
const char* const kFormFaceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// Qt registers only the first strike of a bitmap font. The strike records of the EBLC table
// hold offsets from the table's start, so any of them can be moved to the front.
QByteArray withStrikeFirst(QByteArray font, int strike) {
    const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    constexpr qsizetype kRecordSize = 48;
    if (font.size() < 12) return {};
    const qsizetype tableEnd = std::min<qsizetype>(12 + 16 * qsizetype{u16(4)}, font.size());
    for (qsizetype entry = 12; entry + 16 <= tableEnd; entry += 16) {  // 16-byte table records
        if (font.mid(entry, 4) != "EBLC") continue;
        const qsizetype records = qsizetype{u32(entry + 8)} + 8;
        if (records > font.size() || strike >= qsizetype{u32(records - 4)}) return {};
        const qsizetype at = records + kRecordSize * strike;
        if (at + kRecordSize > font.size()) return {};
        const QByteArray chosen = font.mid(at, kRecordSize);
        font.remove(at, kRecordSize);
        font.insert(records, chosen);
        return font;
    }
    return {};
}
#endif

// The scalable stand-in: Windows' own successor of the bitmap face where there is one, else
// Debian's fonts-liberation2 (which Wine shows to Windows programs too).
QString scalableFace() {
    const QString windowsFace = QStringLiteral("Microsoft Sans Serif");
    return QFontDatabase::families().contains(windowsFace) ? windowsFace : QStringLiteral("Liberation Sans");
}

QFont sansSerif(const QString& family, int pixelSize) {
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace

const Fonts& Fonts::ofApplication() {
    Q_ASSERT(qGuiApp);
    static const Fonts fonts;
    return fonts;
}

Fonts::Fonts() : scalableFace_(scalableFace()) {
#ifndef Q_OS_WIN
    QFile file(QString::fromLatin1(kFormFaceFile));
    if (!file.open(QIODevice::ReadOnly)) return;  // then the scalable face stands in
    const QByteArray font = file.readAll();
    for (int strike = 0; strike < 3; ++strike)
        designedFaceLoaded_ |= QFontDatabase::addApplicationFontFromData(withStrikeFirst(font, strike)) >= 0;
#else
    // Windows keeps the face as a bitmap font; the font engine may not offer it.
    designedFaceLoaded_ = QFontDatabase::families().contains(kFormFace) && !QFontDatabase::isScalable(kFormFace);
#endif
}

QFont Fonts::surface(int height) const {
    const int strike = strikeFor(height);
    return designedFaceLoaded_ && strike != 0 ? sansSerif(kFormFace, strike) : sansSerif(scalableFace_, height);
}

QFont Fonts::scalable(int height) const { return sansSerif(scalableFace_, height); }

QFont Fonts::form(int height) const {
    const bool scaled = qGuiApp && qGuiApp->devicePixelRatio() != 1.0;
    return scaled ? sansSerif(scalableFace_, height) : surface(height);
}

}  // namespace lomivka
