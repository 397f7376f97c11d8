#pragma once
// What the program sets before its application object exists.

namespace lomivka {

// The arithmetic unit as the engine needs it; on Windows also the font engine (FreeType, so
// that what runs under Wine in our tests is what a Windows PC renders), unless the user
// chose a platform of their own.
void prepareApplication();

}  // namespace lomivka
