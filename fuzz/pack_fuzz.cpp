// Any bytes as the pack file: the record walk, the unpacking into the
// display's format and the object entry.
#include <cstring>

#include "fuzz_screen.h"
#include "platform/video.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartScreen();
  const std::string path = fuzz::InputPath();
  if (path.size() >= sizeof PackFileName) __builtin_trap();
  std::memcpy(PackFileName, path.c_str(), path.size() + 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput(data, size);
  const int id = znDraw::SwapPack("a.bmp", 4, 1);
  const ObjectEntry& e = ObjectTable[4];
  if (id == 0) {
    if (e.name[0] != '\0' || e.surface) __builtin_trap();
    return 0;
  }
  if (id != 4 || !e.surface || std::strcmp(e.name, "A.BMP") != 0 || e.packFlag != 1 ||
      e.width != e.surface->width || e.height != e.surface->height)
    __builtin_trap();
  // the temporary object is gone again
  for (int other = 5; other < kObjectCount; ++other)
    if (ObjectTable[other].name[0] != '\0') __builtin_trap();
  DrawObject(0, 0, id, 0, 0, e.width, e.height);
  ReleaseObject(id);
  return 0;
}
