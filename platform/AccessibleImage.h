// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// To screen readers the picture and the projector's view are images described by what they
// show, and only that (Qt would fall back to the tooltip, which names the commands); the
// picture is showing exactly while it shows a drawing.

namespace lomivka {

// Installs the accessibility factory for both, once; each calls it as it is made.
void registerAccessibleImages();

}  // namespace lomivka
