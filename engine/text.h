// Text on the back buffer.
#pragma once

#include <cstdint>

// The font description every BeginText fills (the desktop's LOGFONT).
struct FontDescription {
  std::int32_t height, width, escapement, orientation, weight;
  std::uint8_t italic, underline, strikeOut, charSet;
  std::uint8_t outPrecision, clipPrecision, quality, pitchAndFamily;
  char faceName[32];
};
extern FontDescription* FontDesc;

struct FontEntry {
  char faceName[33];
  int kind;  // 1 Shift-JIS, 2 other, 3 symbol, -1 empty
  std::uint8_t charSet;
};
constexpr int kFontTableSize = 200;
extern FontEntry FontTable[kFontTableSize];
extern int FontCount;

void InitFonts();
void FreeFontDesc();
void BeginText(int face, int height, int angle, int weight, int italic, int underline);
// COLORREFs (0x00BBGGRR); transparent 0 puts an opaque box behind the cells.
void SetTextColors(std::uint32_t textColour, std::uint32_t backColour, int transparent);
void PutText(int x, int y, const char* text);
void EndText();
void DrawTextLine(int x, int y, const char* text);
