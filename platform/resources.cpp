// Data embedded in the program file. The build assembles every generated
// data file into a table of (relative name, bytes, size); programs built
// without it (the unit tests) simply have no resources.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/internal.h"

extern "C" {
struct EmbeddedFile {
  const char* name;  // "SOUND/SHOT.WAV"; null ends the table
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedFile kestravolden_embedded_files[] __attribute__((weak));
}

namespace plat {
namespace {

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The file an embedded resource of this type and name comes from, or null.
const EmbeddedFile* Lookup(const char* type, const char* name) {
  if (!kestravolden_embedded_files || !type || !name) return nullptr;
  const bool icon = std::strcmp(type, "ICON") == 0;
  for (const EmbeddedFile* f = kestravolden_embedded_files; f->name; ++f) {
    const char* file = f->name;
    // the name first: it tells most files apart at the first letter
    if (strcasecmp(file, name) == 0) {
      bool typed = false;
      if (std::strcmp(type, "WAVE") == 0) typed = StartsWith(file, "SOUND/");
      else if (std::strcmp(type, "RCDATA") == 0) typed = StartsWith(file, "SOUND/") || StartsWith(file, "MIDI/");
      else if (std::strcmp(type, "BITMAP") == 0) typed = StartsWith(file, "IMAGE/");
      if (typed) return f;
    }
    // icons go by their bare name: ICON/MAIN.BMP is "MAIN"
    if (icon && StartsWith(file, "ICON/")) {
      const char* bare = file + 5;
      const std::size_t n = std::strlen(name);
      if (strncasecmp(bare, name, n) == 0 && strcasecmp(bare + n, ".BMP") == 0) return f;
    }
  }
  return nullptr;
}

}  // namespace

bool FindResource(const char* type, const char* name, const void*& data, std::size_t& size) {
  const EmbeddedFile* f = Lookup(type, name);
  data = f ? f->data : nullptr;
  size = f ? f->size : 0;
  return f != nullptr;
}

namespace detail {

void ApplyWindowIcon(SDL_Window* window) {
  const void* data = nullptr;
  std::size_t size = 0;
  if (!window || !FindResource("ICON", "MAIN", data, size)) return;
  SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (!icon) {
    std::fprintf(stderr, "platform: the embedded icon is not a readable BMP: %s\n", SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace detail
}  // namespace plat
