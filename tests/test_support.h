// Small helpers that tests of several groups share.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace test_support {

// Writes the bytes as the whole file; false if any step fails.
inline bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// Delivers every queued message, stopping at the quit message.
inline void DispatchAll() {
  plat::Message msg;
  while (plat::PeekMessage(msg)) {
    if (msg.message == plat::WM_QUIT) break;
    plat::DispatchMessage(msg);
  }
}

}  // namespace test_support
