// Text on a surface through SDL_ttf, with faces found through fontconfig.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "platform/internal.h"
#include "platform/video.h"

namespace plat {

namespace {

// The game's face names and the installed faces that stand in for them.
const char* FamilyFor(const std::string& face) {
  // Face names must match exactly; any other face gives null, and DrawText then reports it and
  // draws nothing.
  if (face == "標準ゴシック") return "IPAGothic";
  if (face == "標準明朝") return "IPAMincho";
  return nullptr;
}

// Starts SDL_ttf and fontconfig on the first call only and remembers the outcome, so a failed
// start is reported once and never retried; FcInit is skipped when TTF_Init already failed.
bool StartText() {
  static bool tried = false, ok = false;
  if (tried) return ok;
  tried = true;
  ok = TTF_Init() == 0 && FcInit();
  if (!ok) std::fprintf(stderr, "platform: text cannot start: %s\n", TTF_GetError());
  return ok;
}

// Resolves a family to a font file through fontconfig's substitutions and best match, returning an
// empty string when the match fails or names a different family.
std::string FontFile(const char* family) {
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* got = nullptr;
  FcChar8* path = nullptr;
  // Only the family asked for: another face would change the cell sizes.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(got), family) == 0 &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  // The path is copied into `file` before `match` is destroyed, since `got` and `path` point into
  // it.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// Fonts are kept open by face and cell height: the game asks for the same
// one for every line.
struct FontCache {
  // Keyed by family and requested pixel height; the fonts stay open until the static cache is
  // destroyed at exit.
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  ~FontCache() {
    for (auto& f : fonts) TTF_CloseFont(f.second);
  }
};

// Only successes are cached, so a family with no file or no fitting size is searched and reported
// again on every call.
TTF_Font* OpenFont(const char* family, int height) {
  static FontCache cache;
  auto& open = cache.fonts;
  const auto key = std::make_pair(std::string(family), height);
  const auto it = open.find(key);
  if (it != open.end()) return it->second;
  const std::string file = FontFile(family);
  TTF_Font* font = nullptr;
  if (!file.empty()) {
    // the largest size whose cells are at most `height` pixels high
    for (int pt = height; pt >= 1 && !font; --pt) {
      TTF_Font* f = TTF_OpenFont(file.c_str(), pt);
      // An open that fails at one size ends the search instead of trying smaller sizes.
      if (!f) break;
      if (TTF_FontHeight(f) <= height) font = f;
      else TTF_CloseFont(f);
    }
  }
  if (!font) {
    std::fprintf(stderr, "platform: no font %s at %d pixels\n", family, height);
    return nullptr;
  }
  open[key] = font;
  return font;
}

}  // namespace

// Gives each family once with a charset: 128 when fontconfig says it covers Japanese, 2 when it
// lacks 'A' but has U+F041, else 0.
std::vector<FontFace> ListFonts() {
  std::vector<FontFace> faces;
  if (!StartText()) return faces;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* set = FcObjectSetBuild(FC_FAMILY, FC_LANG, FC_CHARSET, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, set);
  std::set<std::string> seen;
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      const std::string name = reinterpret_cast<const char*>(family);
      // Later patterns of a seen family are skipped, so only the first one decides its charset.
      if (!seen.insert(name).second) continue;
      int charset = 0;
      FcLangSet* langs = nullptr;
      FcCharSet* chars = nullptr;
      if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual)
        charset = 128;
      else if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
               !FcCharSetHasChar(chars, 'A') && FcCharSetHasChar(chars, 0xF041))
        charset = 2;  // letters only in the private symbol area
      faces.push_back({name, charset});
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(set);
  FcPatternDestroy(pattern);
  return faces;
}

// Null or empty text returns true only after the face and font were found, so a missing font is
// still reported and returns false.
bool DrawText(Surface& dst, int x, int y, const TextStyle& style, const char* text) {
  if (!StartText()) return false;
  const char* family = FamilyFor(style.face);
  if (!family) {
    std::fprintf(stderr, "platform: no face stands in for \"%s\"\n", style.face.c_str());
    return false;
  }
  TTF_Font* font = OpenFont(family, style.height);
  if (!font) return false;
  if (!text || !*text) return true;
  int fontStyle = TTF_STYLE_NORMAL;
  if (style.weight >= 600) fontStyle |= TTF_STYLE_BOLD;
  if (style.italic) fontStyle |= TTF_STYLE_ITALIC;
  if (style.underline) fontStyle |= TTF_STYLE_UNDERLINE;
  // The cached font is shared by every caller of that face and height, so the style is set on each
  // draw that needs a different one.
  if (TTF_GetFontStyle(font) != fontStyle) TTF_SetFontStyle(font, fontStyle);
  // Colours are 0xRRGGBB: 0x336699 gives r 0x33, g 0x66, b 0x99; the Uint8 casts drop any higher
  // bits.
  const SDL_Color fg = {static_cast<Uint8>(style.textColour >> 16),
                        static_cast<Uint8>(style.textColour >> 8),
                        static_cast<Uint8>(style.textColour), 255};
  const SDL_Color bg = {static_cast<Uint8>(style.backColour >> 16),
                        static_cast<Uint8>(style.backColour >> 8),
                        static_cast<Uint8>(style.backColour), 255};
  // Shaded: an opaque box of the background exactly as large as the cells.
  SDL_Surface* line = style.opaque ? TTF_RenderUTF8_Shaded(font, text, fg, bg)
                                   : TTF_RenderUTF8_Blended(font, text, fg);
  if (!line) {
    std::fprintf(stderr, "platform: cannot draw text: %s\n", TTF_GetError());
    return false;
  }
  // Converting to ARGB8888 lets each pixel be read as one 32-bit word with alpha in the top byte,
  // whatever format the render call returned.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(line);
  if (!rgba) return false;
  SDL_LockSurface(rgba);
  for (int j = 0; j < rgba->h; ++j) {
    const int ty = y + j;
    // Clipping is per row and pixel against `dst`, so text may start at negative coordinates or
    // run past the edges.
    if (ty < 0 || ty >= dst.height) continue;
    const auto* row = reinterpret_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::size_t>(j) * static_cast<std::size_t>(rgba->pitch);
    for (int i = 0; i < rgba->w; ++i) {
      const int tx = x + i;
      if (tx < 0 || tx >= dst.width) continue;
      std::uint32_t p;
      std::memcpy(&p, row + static_cast<std::size_t>(i) * 4, 4);
      const unsigned a = p >> 24;
      if (a == 0) continue;
      std::uint8_t r = static_cast<std::uint8_t>(p >> 16), g = static_cast<std::uint8_t>(p >> 8),
                   b = static_cast<std::uint8_t>(p);
      // Example: alpha 128, text red 255 over destination red 0 gives (255*128 + 0*127)/255 = 128.
      if (a < 255) {  // blended edges over what is already there
        std::uint8_t dr, dg, db;
        RgbFromPixel(dst, ReadPixel(dst, tx, ty), dr, dg, db);
        r = static_cast<std::uint8_t>((r * a + dr * (255 - a)) / 255);
        g = static_cast<std::uint8_t>((g * a + dg * (255 - a)) / 255);
        b = static_cast<std::uint8_t>((b * a + db * (255 - a)) / 255);
      }
      // Packed into the destination's 5-6-5 or x8r8g8b8 form; WritePixel also marks the surface's
      // opaque runs stale.
      WritePixel(dst, tx, ty, PixelFromRgb(dst, r, g, b));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace plat
