#include "engine/text.h"

// Not built yet: fonts come with the screen's change.
void InitFonts() {}
void FreeFontDesc() {}
void BeginText(int, int, int, int, int, int) {}
void SetTextColors(std::uint32_t, std::uint32_t, int) {}
void PutText(int, int, const char*) {}
void EndText() {}
void DrawTextLine(int, int, const char*) {}
