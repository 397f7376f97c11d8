// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture's surface and its drawing session without a window, as the picture control has them.

#include <optional>

#include "engine/DrawingSession.h"
#include "engine/Validation.h"
#include "platform/PictureContent.h"
#include "platform/PictureSurface.h"

namespace lomivka {

class OffscreenPicture {
public:
    // The surface is made at once, all white, writing its first labels in newFont.
    OffscreenPicture(QSize pixels, Colour newFont, qreal pixelRatio)
        : surface_({[pixels] { return pixels; }, [pixelRatio] { return pixelRatio; }, [newFont] { return newFont; },
                    [] {}, [] {}}),
          session_(surface_) {
        surface_.make();
    }
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    DrawingSession& session() { return session_; }
    const RasterCanvas& raster() const { return surface_.raster(); }
    const Scene& scene() const { return session_.scene(); }
    PictureContent content() const { return {surface_.raster(), session_.scene()}; }

    // Validates and draws as Kreslení does; returns the fault that ended the drawing, if one did.
    std::optional<FaultKind> draw(const EntryTexts& texts) {
        try {
            session_.draw(std::get<PlotInput>(validate(texts)), texts);
        } catch (const FloatingPointFault& fault) {
            return fault.kind();
        }
        return std::nullopt;
    }

private:
    PictureSurface surface_;
    DrawingSession session_;
};

}  // namespace lomivka
