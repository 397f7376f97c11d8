// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a picture's surface without a window, as the picture control does.

#include <optional>

#include "engine/Validation.h"
#include "platform/PictureContent.h"

namespace lomivka {

// Validates and draws; returns the fault that ended the drawing, if one did.
inline std::optional<FaultKind> drawOn(PictureContent& content, const EntryTexts& texts, GraphCounter& counter) {
    try {
        content.drawGraph(std::get<PlotInput>(Validate(texts)), texts, counter,
                          QSize(content.raster().width(), content.raster().height()), content.scene().pixelScale(),
                          [] {});
    } catch (const FloatingPointFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

}  // namespace lomivka
