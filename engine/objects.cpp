/*
 * Keeps the table of drawable objects and draws them into BackBuffer. Each entry holds a surface
 * with its name, colour key, size and source. LoadObject and CreateObject take the first free
 * entry from 4 up. SwapObject and SwapPack refill an entry from a picture file or bitmap resource,
 * or from a record of the pack file. Every blit is clipped to ViewRect first. When a surface is
 * lost, RestoreSurfaces restores each surface and reloads named entries by their kept name, key
 * and pack flag, so an entry's fields must stay in step with its surface.
 */
#include "engine/objects.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/life_cycle.h"
#include "engine/screen.h"
#include "platform/platform.h"
#include "platform/video.h"

ObjectEntry ObjectTable[kObjectCount] = {};
int LoadColorKey = 0;
char PackFileName[256] = {};

namespace {

constexpr const char* kTooLong = "ファイル名またはリソース名が長すぎます";
constexpr const char* kTooMany = "オブジェクト数が多過ぎます";
constexpr const char* kCannotRead = "BMPファイルを読み込めません";
// No picture or pack of ours comes near this; a bigger file is not one.
constexpr std::size_t kLargestFile = 64u * 1024 * 1024;

// The unsigned cast makes negative ids fail the same test as ids that are too large.
bool ValidId(int id) { return static_cast<unsigned>(id) < static_cast<unsigned>(kObjectCount); }

// Entries 0 to 3 are never handed out, so 0 can double as the failure result. An entry is free
// when its name is empty.
int FindFreeEntry() {
  for (int id = 4; id < kObjectCount; ++id)
    if (ObjectTable[id].name[0] == '\0') return id;
  return 0;
}

// COLORREF is 0x00BBGGRR.
std::uint32_t PixelFromColorRef(const plat::Surface& s, int colour) {
  // Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  const auto c = static_cast<std::uint32_t>(colour);
  return plat::PixelFromRgb(s, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                            static_cast<std::uint8_t>(c >> 16));
}

plat::Surface* DecodeBitmapResource(const char* name) {
  const void* data = nullptr;
  std::size_t size = 0;
  if (!plat::FindResource("BITMAP", name, data, size)) return nullptr;
  return plat::DecodeBmpToSurface(data, size);
}

// A bitmap resource named by the whole path, else the file at the path.
plat::Surface* LoadBitmapSurface(const char* path, int mode) {
  (void)mode;
  // A resource named by the whole path is tried before the file.
  if (plat::Surface* surface = DecodeBitmapResource(path)) return surface;
  // kept from load to load: 238 pictures need not fault in 238 fresh buffers
  static std::vector<std::uint8_t> file;
  // An unreadable file, or one larger than kLargestFile, yields null.
  if (!plat::ReadWholeFile(path, kLargestFile, file)) return nullptr;
  return plat::DecodeBmpToSurface(file.data(), file.size());
}

// LoadObject's steps 3 to 7 for one entry; the caller has checked the name.
bool LoadIntoEntry(int id, const char* name, int mode, const char* where) {
  ObjectEntry& e = ObjectTable[id];
  // The name and flags are set before loading, so on failure ClearObjectEntry undoes them.
  CopyObjectName(e, name);
  e.packFlag = 0;
  e.memory = 2;
  char path[256];
  // A path that does not fit is not cut: a cut path could name another file.
  // Like a file that cannot be read, it leaves the built-in copy.
  if (BuildDataPath(path, sizeof path, name)) e.surface = LoadBitmapSurface(path, mode);
  // When the path gives nothing, it falls back to a resource named by the bare name.
  if (!e.surface) e.surface = DecodeBitmapResource(name);
  if (e.surface) {
    SetSurfaceColorKey(e.surface, LoadColorKey);
    e.colourKey = LoadColorKey;
    e.width = static_cast<std::uint16_t>(e.surface->width);
    e.height = static_cast<std::uint16_t>(e.surface->height);
    return true;
  }
  plat::ReleaseSurface(e.surface);
  ClearObjectEntry(e);
  // The entry is left free and the result is false, so LoadObject returns 0.
  ErrorBox(where, kCannotRead);
  return false;
}

bool NameTooLong(const char* name) {
  // A name of exactly kLongestObjectName bytes is allowed.
  return std::strlen(name) > static_cast<std::size_t>(kLongestObjectName);
}

// Clips the rectangle to ViewRect the way every blit does; false when
// nothing is left to draw.
inline bool ClipToView(int& x, int& y, int& left, int& top, int& right, int& bottom) {
  const ViewRectangle& v = ViewRect;
  // Right and bottom are clipped first, using x and y as given, then left and top. Example: with
  // ViewRect.left 140, x 130 and a source 20 wide, left becomes 10 and x 140, so 10 columns are
  // drawn.
  if (x + (right - left) > v.right) right = v.right - x + left;
  if (y + (bottom - top) > v.bottom) bottom = v.bottom - y + top;
  if (x < v.left) {
    left += v.left - x;
    x = v.left;
  }
  if (y < v.top) {
    top += v.top - y;
    y = v.top;
  }
  // A rectangle with right equal to left still passes and goes to the blit.
  return right >= left && bottom >= top;
}

void Blit(int x, int y, int id, int left, int top, int right, int bottom, bool keyed) {
  if (!ClipToView(x, y, left, top, right, bottom)) return;
  if (!ValidId(id)) return;
  const plat::BlitResult r =
      plat::BltFast(BackBuffer, x, y, ObjectTable[id].surface, {left, top, right, bottom}, keyed);
  // A lost surface sets off a restore of every surface; this blit is not retried.
  if (r == plat::BlitResult::SurfaceLost) RestoreSurfaces();
}

struct PackRecordView {
  int width = 0, height = 0;
  const std::uint8_t* pixels = nullptr;
};

// Walks the records back to back; false when the name is not among the
// whole records before the data ends or goes wrong.
bool FindPackRecord(const std::vector<std::uint8_t>& pack, const std::string& name,
                    PackRecordView& out) {
  std::size_t at = 0;
  const std::size_t size = pack.size();
  // Each record is a 16-bit little-endian width and height, a NUL-ended name, then width times
  // height 16-bit pixels. Example: a 4x3 record named AB takes 4 + 3 + 24 bytes.
  while (size - at >= 4) {
    const int width = pack[at] | (pack[at + 1] << 8);
    const int height = pack[at + 2] | (pack[at + 3] << 8);
    at += 4;
    const void* nul = std::memchr(pack.data() + at, 0, size - at);
    // A name with no terminator before the data ends stops the walk.
    if (!nul) return false;
    const std::size_t nameEnd = static_cast<const std::uint8_t*>(nul) - pack.data();
    const std::string recordName(reinterpret_cast<const char*>(pack.data() + at), nameEnd - at);
    at = nameEnd + 1;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2;
    // A record whose pixels would run past the end stops the walk before any of them are read.
    if (size - at < bytes) return false;
    // The first record with the name wins; later records of the same name are never reached.
    if (recordName == name) {
      out = {width, height, pack.data() + at};
      return true;
    }
    at += bytes;
  }
  return false;
}

int Unpack(plat::Surface* temp, const PackRecordView& record) {
  for (int y = 0; y < record.height; ++y)
    for (int x = 0; x < record.width; ++x) {
      const std::uint8_t* p = record.pixels + (static_cast<std::size_t>(y) * record.width + x) * 2;
      // Each 5-bit channel widens to 8 bits by repeating its top bits: 31 gives 255, 16 gives 132
      // and 0 gives 0. The top bit of the word is ignored.
      const unsigned v = p[0] | (p[1] << 8);  // 0RRRRRGGGGGBBBBB
      const unsigned r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
      plat::WritePixel(*temp, x, y,
                       plat::PixelFromRgb(*temp, static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2)),
                                          static_cast<std::uint8_t>((g5 << 3) | (g5 >> 2)),
                                          static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2))));
    }
  return 0;
}

}  // namespace

void ClearObjectEntry(ObjectEntry& e) {
  e.surface = nullptr;
  e.name[0] = '\0';
  e.packFlag = 0;
  e.memory = 2;
  e.colourKey = 0;
  e.width = e.height = 0;
}

void CopyObjectName(ObjectEntry& e, const char* name) {
  std::size_t n = std::strlen(name);
  // A name longer than the field is cut to fit, and a terminator is always written. memmove copes
  // with a name that points into the field.
  if (n > sizeof e.name - 1) n = sizeof e.name - 1;
  std::memmove(e.name, name, n);
  e.name[n] = '\0';
}

std::uint32_t MatchColorOnSurface(plat::Surface* surface, int colour) {
  // All ones is the result for a missing or lost surface.
  if (!surface || surface->lost) return 0xFFFFFFFFu;  // no lock
  // Finds the surface's own pixel value for a colour: it writes the colour to pixel 0,0, reads it
  // back in the surface's format, then puts the old pixel back. A colour of -1 writes nothing and
  // keys on pixel 0,0's present value.
  const std::uint32_t kept = plat::ReadPixel(*surface, 0, 0);
  if (colour != -1) plat::WritePixel(*surface, 0, 0, PixelFromColorRef(*surface, colour));
  std::uint32_t value = plat::ReadPixel(*surface, 0, 0);
  // 16-bit surfaces keep only the low half of the value.
  if (surface->bytesPerPixel == 2) value &= 0xFFFF;
  if (colour != -1) plat::WritePixel(*surface, 0, 0, kept);
  return value;
}

void SetSurfaceColorKey(plat::Surface* surface, int colour) {
  if (!surface) return;
  surface->colourKey = MatchColorOnSurface(surface, colour);
  surface->hasColourKey = true;
}

void SetLoadColorKey(int colour) { LoadColorKey = colour; }

namespace znDraw {

int LoadObject(const char* name, int mode) {
  // Each failure returns 0 through ErrorBox.
  if (NameTooLong(name)) return ErrorBox("znDraw::LoadObject", kTooLong);
  const int id = FindFreeEntry();
  if (id == 0) return ErrorBox("znDraw::LoadObject", kTooMany);
  return LoadIntoEntry(id, name, mode, "znDraw::LoadObject") ? id : 0;
}

int SwapObject(const char* name, int id, int mode) {
  if (NameTooLong(name)) return ErrorBox("znDraw::SwapObject", kTooLong);
  if (!ValidId(id)) return ErrorBox("znDraw::SwapObject", kCannotRead);
  // the name may be the entry's own (a reload)
  char copy[kLongestObjectName + 1];
  // The copy is taken before the release because LoadIntoEntry rewrites the entry's name, which
  // name may point into. NameTooLong has already bounded its length to fit.
  std::memcpy(copy, name, std::strlen(name) + 1);
  // The old surface goes before the new load, and a failed load leaves the entry empty.
  plat::ReleaseSurface(ObjectTable[id].surface);
  ObjectTable[id].surface = nullptr;
  return LoadIntoEntry(id, copy, mode, "znDraw::SwapObject") ? 1 : 0;
}

int CreateObject(int width, int height, int mode) {
  (void)mode;
  const int id = FindFreeEntry();
  if (id == 0) return ErrorBox("znDraw::CreateObject", kTooMany);
  ObjectEntry& e = ObjectTable[id];
  // The name "*" holds the entry. It also tells RestoreSurfaces to restore the surface without
  // reloading it.
  CopyObjectName(e, "*");
  e.surface = plat::CreateSurface(width, height);
  if (!e.surface) {
    ClearObjectEntry(e);
    return ErrorBox("znDraw::CreateObject", "スプライトを作成できません");
  }
  SetSurfaceColorKey(e.surface, LoadColorKey);
  e.packFlag = 0;
  e.memory = 2;
  e.colourKey = LoadColorKey;
  e.width = static_cast<std::uint16_t>(width);
  e.height = static_cast<std::uint16_t>(height);
  return id;
}

int SwapPack(const char* name, int id, int mode) {
  constexpr const char* where = "znDraw::SwapPack";
  // the entry keeps the upper-cased name: it must fit as any name does
  if (NameTooLong(name)) return ErrorBox(where, kTooLong);
  std::vector<std::uint8_t> pack;
  // The whole pack is read again on each call.
  if (PackFileName[0] == '\0' || !plat::ReadWholeFile(PackFileName, kLargestFile, pack))
    return ErrorBox(where, "パックファイル名が指定されていません");
  std::string upper(name);
  // Only ASCII letters are upper-cased; the entry keeps the upper-cased form.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  PackRecordView record;
  if (!FindPackRecord(pack, upper, record)) return ErrorBox(where, kCannotRead);
  // The old entry is released before the new ones are taken. The result is the lowest free entry
  // after that release, which equals id only when no lower entry is free.
  if (ValidId(id)) ReleaseObject(id);
  const int made = CreateObject(record.width, record.height, mode);
  if (made == 0) return 0;
  // The pixels are first written into a second, staging object and then blitted unkeyed into the
  // first. The copy is tried up to ten times, restoring both surfaces after each loss.
  const int temp = CreateObject(record.width, record.height, mode);
  if (temp == 0) {
    ReleaseObject(made);
    return 0;
  }
  Unpack(ObjectTable[temp].surface, record);
  bool copied = false;
  for (int tries = 0; tries < 10 && !copied; ++tries) {
    const plat::BlitResult r =
        plat::BltFast(ObjectTable[made].surface, 0, 0, ObjectTable[temp].surface,
                      {0, 0, record.width, record.height}, false);
    copied = r == plat::BlitResult::Ok;
    if (r == plat::BlitResult::SurfaceLost) {
      plat::RestoreSurface(ObjectTable[made].surface);
      plat::RestoreSurface(ObjectTable[temp].surface);
    }
  }
  // The staging object is released whether or not the copy worked.
  ReleaseObject(temp);
  if (!copied) {
    ReleaseObject(made);
    return ErrorBox(where, "サーフェース間で展開できません");
  }
  ObjectEntry& e = ObjectTable[made];
  SetSurfaceColorKey(e.surface, LoadColorKey);
  e.colourKey = LoadColorKey;
  CopyObjectName(e, upper.c_str());
  // packFlag tells RestoreSurfaces to reload this entry from the pack. memory keeps the value
  // CreateObject set.
  e.packFlag = 1;
  return made;
}

}  // namespace znDraw

void DrawObjectNearView(int x, int y, int id, int left, int top, int right, int bottom) {
  Blit(x, y, id, left, top, right, bottom, true);
}

void DrawObjectOpaque(int x, int y, int id, int left, int top, int right, int bottom) {
  // Drawing wholly off the view is skipped before any clipping.
  if (DrawIsWhollyOffView(x, y, left, top, right, bottom)) return;
  Blit(x, y, id, left, top, right, bottom, false);
}

int DrawObjectAdd(int x, int y, int id, int left, int top, int right, int bottom) {
  if (!ClipToView(x, y, left, top, right, bottom)) return 1;
  if (!ValidId(id)) return 0;
  plat::Surface* src = ObjectTable[id].surface;
  plat::Surface* dst = BackBuffer;
  // Unlike Blit, a lost surface here returns 0 without restoring anything.
  if (!src || !dst || src->lost || dst->lost) return 0;  // no lock
  const int w = right - left, h = bottom - top;
  // Reading outside either surface would be reading someone else's memory.
  if (left < 0 || top < 0 || right > src->width || bottom > src->height || x < 0 || y < 0 ||
      x + w > dst->width || y + h > dst->height || src->bytesPerPixel != dst->bytesPerPixel)
    return 0;
  const bool tables = dst->bytesPerPixel == 2;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::uint32_t s = plat::ReadPixel(*src, left + i, top + j);
      // A source pixel of value 0 adds nothing and is skipped, whatever the colour key.
      if (s == 0) continue;
      const std::uint32_t d = plat::ReadPixel(*dst, x + i, y + j);
      std::uint32_t sum;
      if (tables) {
        // On 16-bit surfaces, PixelSplitTable splits each pixel into channels, and AddTable sums
        // each pair of channels. The three results are ORed back into one pixel.
        const PixelSplit& a = PixelSplitTable[s & 0xFFFF];
        const PixelSplit& b = PixelSplitTable[d & 0xFFFF];
        sum = AddTable[0][a.red][b.red] | AddTable[1][a.green][b.green] |
              AddTable[2][a.blue][b.blue];
      } else {  // 32-bit: the channels are bytes, saturate each
        sum = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          // Example: a channel of 200 plus 100 gives 300, which saturates to 255. The top byte of
          // the result is 0.
          const std::uint32_t c = ((s >> shift) & 0xFF) + ((d >> shift) & 0xFF);
          sum |= (c > 255 ? 255 : c) << shift;
        }
      }
      plat::WritePixel(*dst, x + i, y + j, sum);
    }
  return 1;
}

void ReleaseObject(int id) {
  if (!ValidId(id)) return;
  ObjectEntry& e = ObjectTable[id];
  plat::ReleaseSurface(e.surface);
  e.surface = nullptr;
  e.name[0] = '\0';
  // packFlag and memory are left as they were; only the empty name frees the entry.
  e.colourKey = 0;
  e.width = e.height = 0;
}

void RestoreSurfaces() {
  plat::RestoreDisplay();
  if (BackBuffer && BackBuffer->lost) plat::RestoreSurface(BackBuffer);
  // Entries 0 to 3 are only restored, never reloaded.
  for (int id = 0; id < 4; ++id) {
    plat::Surface* s = ObjectTable[id].surface;
    if (s && s->lost) plat::RestoreSurface(s);
  }
  for (int id = 4; id < kObjectCount; ++id) {
    ObjectEntry& e = ObjectTable[id];
    if (e.name[0] == '\0' || !e.surface || !e.surface->lost) continue;
    plat::RestoreSurface(e.surface);
    // Made surfaces come back restored, but their content is not reloaded.
    if (std::strcmp(e.name, "*") == 0) continue;
    // The load key is set to the entry's own key, so the reload keys the picture as before.
    // LoadColorKey stays at that value afterwards.
    SetLoadColorKey(e.colourKey);
    char name[sizeof e.name];
    // The name is copied because the swap rewrites the entry it came from.
    std::memcpy(name, e.name, sizeof name);
    if (e.packFlag) znDraw::SwapPack(name, id, e.memory);
    else znDraw::SwapObject(name, id, e.memory);
  }
}
