// Object table, BMP loading and blits.
#pragma once

namespace znDraw {
int LoadObject(const char* name, int mode);
int SwapObject(const char* name, int id, int mode);
int CreateObject(int width, int height, int mode);
int SwapPack(const char* name, int id, int mode);
}  // namespace znDraw

void DrawObject(int x, int y, int id, int left, int top, int right, int bottom);
void DrawObjectOpaque(int x, int y, int id, int left, int top, int right, int bottom);
int DrawObjectAdd(int x, int y, int id, int left, int top, int right, int bottom);
void ReleaseObject(int id);
void RestoreSurfaces();
void SetLoadColorKey(int colour);
