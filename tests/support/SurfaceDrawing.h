// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a picture's surface without a window, as the picture control does.

#include <optional>

#include "engine/Validation.h"
#include "platform/PictureSurface.h"

namespace lomivka {

// Validates and draws; returns the fault that ended the drawing, if one did.
inline std::optional<FaultKind> drawOn(PictureSurface& surface, const EntryTexts& texts, GraphCounter& counter) {
    try {
        surface.drawGraph(std::get<PlotInput>(Validate(texts)), texts, counter,
                          QSize(surface.raster().width(), surface.raster().height()), surface.scene().pixelScale(),
                          [] {});
    } catch (const FloatingPointFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

}  // namespace lomivka
