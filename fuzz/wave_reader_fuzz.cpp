// libFuzzer target for the WAVE reader: any bytes as a file, read from memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (!file) return 0;
  unsigned char* format = nullptr;
  unsigned char* samples = nullptr;
  std::uint32_t formatSize = 0, sampleSize = 0;
  if (ReadWaveStream(file, &format, &formatSize, &samples, &sampleSize) == 0) {
    // touch every byte handed out, so an over-short block shows
    volatile unsigned sum = 0;
    for (std::uint32_t i = 0; i < formatSize; ++i) sum = sum + format[i];
    for (std::uint32_t i = 0; i < sampleSize; ++i) sum = sum + samples[i];
    if (formatSize < 18 || sampleSize > size) std::abort();
  } else if (format || samples || formatSize || sampleSize) {
    std::abort();  // a failed read hands out nothing
  }
  std::free(format);
  std::free(samples);
  std::fclose(file);
  return 0;
}
