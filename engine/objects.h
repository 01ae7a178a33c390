// Object table, BMP loading and blits.
#pragma once

#include <cstdint>

#include "engine/screen.h"

struct ObjectEntry {
  plat::Surface* surface;  // none when the entry is free
  char name[31];           // "" free, "*" blank, else the relative name
  int packFlag;            // 1 when the picture came from the pack file
  int memory;              // memory mode of a reload; every load writes 2
  int colourKey;           // COLORREF; -1 = the colour at pixel (0, 0)
  std::uint16_t width, height;
};

constexpr int kObjectCount = 500;
constexpr int kLongestObjectName = 30;
extern ObjectEntry ObjectTable[kObjectCount];
extern int LoadColorKey;
// The pack file SwapPack reads; empty unless someone sets it.
extern char PackFileName[256];

namespace znDraw {
int LoadObject(const char* name, int mode);
int SwapObject(const char* name, int id, int mode);
int CreateObject(int width, int height, int mode);
int SwapPack(const char* name, int id, int mode);
}  // namespace znDraw

// Most draws of a frame are strip tiles and parked records far off the view;
// they are turned away inline, before any clipping. Only draws that the
// clipping would leave empty are.
inline bool DrawIsWhollyOffView(int x, int y, int left, int top, int right, int bottom) {
  const ViewRectangle& v = ViewRect;
  return y > v.bottom || x > v.right || y + (bottom - top) < v.top || x + (right - left) < v.left;
}
void DrawObjectNearView(int x, int y, int id, int left, int top, int right, int bottom);
inline void DrawObject(int x, int y, int id, int left, int top, int right, int bottom) {
  if (!DrawIsWhollyOffView(x, y, left, top, right, bottom))
    DrawObjectNearView(x, y, id, left, top, right, bottom);
}
void DrawObjectOpaque(int x, int y, int id, int left, int top, int right, int bottom);
int DrawObjectAdd(int x, int y, int id, int left, int top, int right, int bottom);
void ReleaseObject(int id);
void RestoreSurfaces();
void SetLoadColorKey(int colour);

// Internal steps, shared with the screen's start-up.
void ClearObjectEntry(ObjectEntry& entry);
void CopyObjectName(ObjectEntry& entry, const char* name);
std::uint32_t MatchColorOnSurface(plat::Surface* surface, int colour);
void SetSurfaceColorKey(plat::Surface* surface, int colour);
