// Small hand-made RIFF files and a scratch folder for the sound tests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace soundtest {

using Bytes = std::vector<unsigned char>;

// Writes the low 16 bits of v low byte first and drops the rest, so 0x1234 appends 0x34 then 0x12.
inline void Add16(Bytes& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
// Splits v into two 16-bit halves, low half first, so 22050 (0x5622) appends 22 56 00 00.
inline void Add32(Bytes& b, std::uint32_t v) {
  Add16(b, v & 0xFFFF);
  Add16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so the tag must hold at least four.
inline void AddTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A declared size of -1 takes the body's length; any other value is written as given, even if it
// disagrees with the body. An odd body gets one pad byte that the size does not count, so a 3-byte
// body gives size 3 and 12 bytes in all.
inline Bytes Chunk(const char* tag, const Bytes& body, std::int64_t declared = -1) {
  Bytes b;
  AddTag(b, tag);
  Add32(b, static_cast<std::uint32_t>(declared >= 0 ? declared : static_cast<std::int64_t>(body.size())));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}

struct Fmt {
  unsigned tag = 1, channels = 1;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
};

// Block align is channels * bits / 8 and byte rate is rate * align: the defaults of 1 channel, 16
// bits and 22050 Hz give align 2 and 44100 bytes a second.
inline Bytes FmtBody(const Fmt& f) {
  Bytes b;
  const unsigned align = f.channels * f.bits / 8;
  Add16(b, f.tag);
  Add16(b, f.channels);
  Add32(b, f.rate);
  Add32(b, f.rate * align);
  Add16(b, align);
  Add16(b, f.bits);
  return b;
}

// "RIFF" size "WAVE" followed by the chunks; riffSize -1 counts them.
inline Bytes Riff(const std::vector<Bytes>& chunks, std::int64_t riffSize = -1) {
  // The RIFF size counts from "WAVE" on, so it leaves out the 8 bytes of the "RIFF" tag and the
  // size itself.
  Bytes body;
  AddTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  AddTag(b, "RIFF");
  Add32(b, static_cast<std::uint32_t>(riffSize >= 0 ? riffSize : static_cast<std::int64_t>(body.size())));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline Bytes Samples(std::size_t bytes, unsigned char fill = 0x10) { return Bytes(bytes, fill); }

// A two-chunk file, "fmt " before "data", whose samples are all the default fill byte.
inline Bytes Wave(const Fmt& f, std::size_t sampleBytes) {
  return Riff({Chunk("fmt ", FmtBody(f)), Chunk("data", Samples(sampleBytes))});
}

using test_support::WriteFile;

// A missing or unreadable file gives an empty result, the same as an empty file. The file is read
// in 64 KiB blocks until fread returns 0.
inline Bytes ReadFile(const std::string& path) {
  Bytes out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return out;
  unsigned char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + n);
  std::fclose(file);
  return out;
}

// A fresh folder under /tmp with a trailing '/', removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp rewrites the X's in place, so the template must be a writable array and not a string
    // literal.
    char name[] = "/tmp/sound-test-XXXXXX";
    path_ = std::string(mkdtemp(name)) + "/";
  }
  // Deletes the folder with everything the test put in it.
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  // Creates the folders of `relative` and writes the file.
  bool Put(const std::string& relative, const Bytes& bytes) const {
    // Keeps the part of `relative` up to and including its last '/'. With no '/', rfind gives
    // npos, npos + 1 wraps to 0 and the substring is empty, so only the existing root is asked
    // for.
    MakeDirs(path_ + relative.substr(0, relative.rfind('/') + 1));
    return WriteFile(path_ + relative, bytes);
  }
  static void MakeDirs(const std::string& dir) { std::filesystem::create_directories(dir); }

 private:
  std::string path_;
};

}  // namespace soundtest
