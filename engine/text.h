// Text on the back buffer.
#pragma once

#include <cstdint>

void InitFonts();
void FreeFontDesc();
void BeginText(int face, int height, int angle, int weight, int italic, int underline);
void SetTextColors(std::uint32_t textColour, std::uint32_t backColour, int transparent);
void PutText(int x, int y, const char* text);
void EndText();
void DrawTextLine(int x, int y, const char* text);
