#include "engine/objects.h"

// Not built yet: pictures come with the screen's change.
namespace znDraw {
int LoadObject(const char*, int) { return 0; }
int SwapObject(const char*, int, int) { return 0; }
int CreateObject(int, int, int) { return 0; }
int SwapPack(const char*, int, int) { return 0; }
}  // namespace znDraw

void DrawObject(int, int, int, int, int, int, int) {}
void DrawObjectOpaque(int, int, int, int, int, int, int) {}
int DrawObjectAdd(int, int, int, int, int, int, int) { return 0; }
void ReleaseObject(int) {}
void RestoreSurfaces() {}
void SetLoadColorKey(int) {}
