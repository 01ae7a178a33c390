// Any bytes as a picture file: our header checks, the decoder, the
// conversion into the display's format and the object entry.
#include <cstring>

#include "fuzz_screen.h"
#include "platform/video.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteInput(data, size);
  const int id = znDraw::LoadObject(fuzz::InputName().c_str(), 1);
  const ObjectEntry& e = ObjectTable[4];
  if (id == 0) {
    // a failed load leaves nothing behind
    if (e.name[0] != '\0' || e.surface) __builtin_trap();
    return 0;
  }
  if (id != 4 || !e.surface || std::strcmp(e.name, fuzz::InputName().c_str()) != 0 ||
      e.width != e.surface->width || e.height != e.surface->height || e.width == 0)
    __builtin_trap();
  DrawObject(0, 0, id, 0, 0, e.width, e.height);
  DrawObjectAdd(0, 0, id, 0, 0, e.width, e.height);
  ReleaseObject(id);
  return 0;
}
