// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure as an SVG document.

#include <QByteArray>
#include <QString>

#include "outputs/rendering/DisplayList.h"

namespace lomivka {

// The figure as an SVG document, carrying the lesson in its metadata.
QByteArray svgOf(const Figure& figure, const QString& title, const QString& description, const QByteArray& lesson = {});

}  // namespace lomivka
