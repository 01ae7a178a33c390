/*
 * Keeps one font description and one text style: BeginText fills both, SetTextColors colours the
 * style, PutText draws with it onto the back buffer, and EndText stops further drawing.
 * DrawTextLine runs that sequence with a fixed face and colours. InitFonts must run first, since
 * BeginText does nothing while FontDesc is null; it also fills FontTable with up to 200 faces from
 * the platform's list.
 */
#include "engine/text.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/screen.h"
#include "platform/video.h"

FontDescription* FontDesc = nullptr;
FontEntry FontTable[kFontTableSize] = {};
int FontCount = 0;

namespace {

constexpr std::uint8_t kShiftJisCharset = 128;
constexpr std::uint8_t kSymbolCharset = 2;

// What BeginText took and EndText gives back.
bool TextTaken = false;
plat::TextStyle TextStyle;

std::uint32_t RgbFromColorRef(std::uint32_t c) {
  // Swaps the red and blue bytes, turning 0x00BBGGRR into 0x00RRGGBB: 0x800000 becomes 0x000080.
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Copies at most max bytes of UTF-8 without splitting a character.
void CopyFaceName(char* out, const std::string& name, std::size_t max) {
  std::size_t n = name.size() < max ? name.size() : max;
  while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

}  // namespace

void InitFonts() {
  if (!FontDesc) FontDesc = new (std::nothrow) FontDescription();
  for (FontEntry& f : FontTable) f = {"", -1, 0};
  FontCount = 0;
  for (const plat::FontFace& face : plat::ListFonts()) {
    if (FontCount >= kFontTableSize) break;
    FontEntry& f = FontTable[FontCount++];
    CopyFaceName(f.faceName, face.family, 32);
    f.charSet = static_cast<std::uint8_t>(face.charset);
    // Charset 128 gives kind 1, charset 2 gives kind 3, and any other charset gives kind 2.
    f.kind = face.charset == kShiftJisCharset ? 1 : face.charset == kSymbolCharset ? 3 : 2;
  }
}

void FreeFontDesc() {
  delete FontDesc;
  FontDesc = nullptr;
}

void BeginText(int face, int height, int angle, int weight, int italic, int underline) {
  if (!FontDesc) return;
  // Any other face value keeps the name left by the previous call.
  if (face == 0) CopyFaceName(FontDesc->faceName, "標準明朝", 31);
  else if (face == 1) CopyFaceName(FontDesc->faceName, "標準ゴシック", 31);
  FontDesc->height = height;
  FontDesc->width = 0;
  FontDesc->escapement = angle * 10;
  // Weight 0 maps to normal (400) and 1 to bold (700); any other value gives 0.
  FontDesc->weight = weight == 0 ? 400 : weight == 1 ? 700 : 0;
  FontDesc->italic = static_cast<std::uint8_t>(italic);
  FontDesc->underline = static_cast<std::uint8_t>(underline);
  FontDesc->charSet = kShiftJisCharset;
  TextStyle = plat::TextStyle{};
  // The style points at FontDesc's own name buffer rather than holding a copy.
  TextStyle.face = FontDesc->faceName;
  TextStyle.height = height;
  TextStyle.weight = FontDesc->weight;
  TextStyle.italic = italic != 0;
  TextStyle.underline = underline != 0;
  TextTaken = true;
}

void SetTextColors(std::uint32_t textColour, std::uint32_t backColour, int transparent) {
  TextStyle.textColour = RgbFromColorRef(textColour);
  TextStyle.backColour = RgbFromColorRef(backColour);
  TextStyle.opaque = transparent == 0;
}

void PutText(int x, int y, const char* text) {
  // Nothing is drawn without a BeginText since the last EndText, or when the back buffer is
  // missing or lost.
  if (!TextTaken || !BackBuffer || BackBuffer->lost) return;
  if (FontDesc->escapement != 0) {
    std::fprintf(stderr, "text: turned text is not supported\n");
    return;
  }
  plat::DrawText(*BackBuffer, x, y, TextStyle, text);
}

void EndText() { TextTaken = false; }

void DrawTextLine(int x, int y, const char* text) {
  BeginText(1, 12, 0, 0, 0, 0);
  SetTextColors(0xFFFFFF, 0x800000, 0);  // white on RGB(0, 0, 128)
  PutText(x, y, text);
  EndText();
}
