// The RIFF WAVE reader, on its own so the fuzz target can build it alone.
#include <cstdlib>
#include <cstring>

#include "engine/sound.h"

namespace {

// Little-endian reads, the byte order RIFF stores its numbers in.
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Seeks to an absolute offset before each read, so no caller depends on where the last read left
// the stream; a short read counts as failure.
bool ReadAt(std::FILE* file, long offset, void* out, std::size_t bytes) {
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, bytes, file) == bytes;
}

// Finds the chunk `id` among the chunks from `from` to `end`, skipping the
// others. A chunk reaching past `end` ends the search as a failure.
bool FindChunk(std::FILE* file, long from, long end, const char* id, long& data,
               std::uint32_t& size) {
  long at = from;
  while (end - at >= 8) {
    unsigned char head[8];
    if (!ReadAt(file, at, head, 8)) return false;
    size = Le32(head + 4);
    data = at + 8;
    // The check is done in 64 bits so a size near 4 GiB cannot wrap; the whole chunk body must lie
    // before end.
    if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(end - data)) return false;
    if (std::memcmp(head, id, 4) == 0) return true;
    // Odd-length bodies carry one pad byte: a chunk at 12 with size 5 puts the next header at 12 +
    // 8 + 5 + 1 = 26.
    at = data + static_cast<long>(size) + static_cast<long>(size & 1);
  }
  return false;
}

}  // namespace

int ReadWaveStream(std::FILE* file, unsigned char** format, std::uint32_t* formatSize,
                   unsigned char** samples, std::uint32_t* sampleSize) {
  *format = *samples = nullptr;
  *formatSize = *sampleSize = 0;
  // Both blocks stay owned here until the final hand-over; fail frees whichever exist, so a
  // failure returns nothing allocated.
  unsigned char* fmt = nullptr;
  unsigned char* data = nullptr;
  auto fail = [&] {
    std::free(fmt);
    std::free(data);
    return 1;
  };
  if (std::fseek(file, 0, SEEK_END) != 0) return fail();
  // The stream's length bounds every later check; a failed ftell gives -1, which the size test
  // below rejects along with short files.
  const long fileEnd = std::ftell(file);
  unsigned char riff[12];
  if (fileEnd < 12 || !ReadAt(file, 0, riff, 12)) return fail();
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return fail();
  // The RIFF size counts from byte 8, so it must cover at least the WAVE tag and fit in the file:
  // a 44-byte file allows at most 36, giving riffEnd 44.
  if (Le32(riff + 4) < 4 || Le32(riff + 4) > static_cast<std::uint64_t>(fileEnd - 8)) return fail();
  const long riffEnd = 8 + static_cast<long>(Le32(riff + 4));

  long at = 0;
  std::uint32_t size = 0;
  // Both searches start at byte 12, so the fmt and data chunks may come in either order.
  if (!FindChunk(file, 12, riffEnd, "fmt ", at, size) || size < 16) return fail();
  unsigned char head[16];
  if (!ReadAt(file, at, head, 16)) return fail();
  std::uint16_t extra = 0;
  unsigned char count[2] = {0, 0};
  // Only format tag 1 may omit the 16-bit extra count; any other tag needs it, and its extra
  // bytes, inside the chunk. The fread continues right after the 16 head bytes.
  if (Le16(head) != 1) {
    if (size < 18 || std::fread(count, 1, 2, file) != 2) return fail();
    extra = Le16(count);
    if (18u + extra > size) return fail();
  }
  // Tag 1 still gets an 18-byte block with its count left at zero, so formatSize is never below
  // 18.
  fmt = static_cast<unsigned char*>(std::malloc(18u + extra));
  if (!fmt) return fail();
  std::memcpy(fmt, head, 16);
  std::memcpy(fmt + 16, count, 2);
  if (extra && std::fread(fmt + 18, 1, extra, file) != extra) return fail();

  if (!FindChunk(file, 12, riffEnd, "data", at, size)) return fail();
  // An empty data chunk still gets a one-byte allocation, so samples is non-null on success even
  // with sampleSize 0.
  data = static_cast<unsigned char*>(std::malloc(size ? size : 1));
  if (!data || (size && !ReadAt(file, at, data, size))) return fail();

  *format = fmt;
  *formatSize = 18u + extra;
  *samples = data;
  *sampleSize = size;
  return 0;
}

int ReadWaveFile(const char* path, unsigned char** format, std::uint32_t* formatSize,
                 unsigned char** samples, std::uint32_t* sampleSize) {
  *format = *samples = nullptr;
  *formatSize = *sampleSize = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 1;
  // The blocks handed out are separate allocations, so closing the stream afterwards does not
  // affect them.
  const int result = ReadWaveStream(file, format, formatSize, samples, sampleSize);
  std::fclose(file);
  return result;
}

