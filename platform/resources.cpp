// Data embedded in the program file.
#include "platform/internal.h"

namespace plat {

// Not built yet: the build embeds no data so far.
bool FindResource(const char*, const char*, const void*& data, std::size_t& size) {
  data = nullptr;
  size = 0;
  return false;
}

}  // namespace plat
