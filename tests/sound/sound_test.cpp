// The sound table: loads and their failures, plays, the WAVE reader, the
// embedded fallback. The device is SDL's disk driver writing to a scratch file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/engine.h"
#include "platform/platform.h"
#include "tests/sound/wave_files.h"

namespace {

using namespace soundtest;

// Every box from LoadObject has this title, followed by the message.
constexpr const char* kBoxPrefix = "znSound::LoadObject : ";

class SoundTable : public ::testing::Test {
 protected:
  // Each test restarts headless with its scratch directory as the program directory, so files Put
  // there are found beside the program.
  void SetUp() override { Start(dir_.path()); }
  void TearDown() override {
    ReleaseSound();
    plat::UseDiskAudioWhenHeadless(nullptr);
  }
  void Start(const std::string& programDir) {
    plat::HeadlessOptions options;
    options.programDirectory = programDir;
    plat::StartHeadless(options);
    plat::UseDiskAudioWhenHeadless((dir_.path() + "stream.raw").c_str());
    ASSERT_EQ(InitSound(), 1);
  }
  // The sound's buffers that are sounding now.
  static std::vector<int> Playing(int id) {
    std::vector<int> out;
    // Polls each of the sound's SoundCount[id] buffers and returns the indices of those playing
    // right now.
    for (int i = 0; i < SoundCount[id]; ++i)
      if (plat::IsSoundBufferPlaying(SoundBuffers[id][i])) out.push_back(i);
    return out;
  }
  ScratchDir dir_;
};

// ---- load failures ---------------------------------------------------------

struct LoadCase {
  const char* label;
  const char* name;  // written beside the program unless file is empty
  Bytes file;
  int mix;
  const char* message;  // null: loads
  bool slotTaken;       // slot 0 is loaded afterwards
};

std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << c.label; }

class LoadFailures : public SoundTable, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFailures, MessageResultAndSlot) {
  const LoadCase& c = GetParam();
  // An empty file means nothing is written, so the load can only look elsewhere, for example in
  // the embedded resources.
  if (!c.file.empty()) {
    ASSERT_TRUE(dir_.Put(c.name, c.file));
  }
  const int boxes = plat::MessageBoxCount();
  const int id = znSound::LoadObject(c.name, c.mix);
  // A failed load returns -1 and shows exactly one more box, with the prefixed message.
  if (c.message) {
    EXPECT_EQ(id, -1);
    EXPECT_EQ(plat::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(plat::LastMessageBoxText(), std::string(kBoxPrefix) + c.message);
  } else {
    EXPECT_EQ(id, 0);
    EXPECT_EQ(plat::MessageBoxCount(), boxes);
    // The slot records the name that was passed in.
    EXPECT_STREQ(SoundName[0], c.name);
  }
  // Name31BuiltThenRefused shows a box and still leaves slot 0 taken. Every other failure leaves
  // the slot free.
  EXPECT_EQ(SoundLoaded[0], c.slotTaken ? 1 : 0);
  // the next load takes the next free slot
  ASSERT_TRUE(dir_.Put("SOUND/NEXT.WAV", Wave({}, 64)));
  // The next load gets slot 1 if slot 0 is taken and slot 0 otherwise, so a failed load never
  // holds a slot.
  EXPECT_EQ(znSound::LoadObject("SOUND/NEXT.WAV", 1), c.slotTaken ? 1 : 0);
}

constexpr char k30[] = "SOUND/ABCDEFGHIJKLMNOPQRST.WAV";
constexpr char k31[] = "SOUND/ABCDEFGHIJKLMNOPQRSTU.WAV";
// sizeof counts the terminating zero: 31 bytes is a 30-character name, which loads, while 31
// characters are refused.
static_assert(sizeof k30 == 31 && sizeof k31 == 32, "30 and 31 characters");

// A mix of ±10 loads and ±11 is refused. Rates 0 and 192001 fail and 192000 loads. 24-bit, non-PCM
// and empty sample data cannot make a buffer. A missing file and a broken one give the same "not
// found" box.
INSTANTIATE_TEST_SUITE_P(
    Sound, LoadFailures,
    ::testing::Values(
        LoadCase{"Loads", "SOUND/OK.WAV", Wave({}, 100), 1, nullptr, true},
        LoadCase{"Mix11", "SOUND/OK.WAV", Wave({}, 100), 11, "ミックス数が多過ぎます", false},
        LoadCase{"MixMinus11", "SOUND/OK.WAV", Wave({}, 100), -11, "ミックス数が多過ぎます", false},
        LoadCase{"Mix10Loads", "SOUND/OK.WAV", Wave({}, 100), 10, nullptr, true},
        LoadCase{"MissingFileAndResource", "SOUND/NONE.WAV", {}, 1, "WAVEリソースが見つかりません", false},
        LoadCase{"BrokenFileIsMissing", "SOUND/BAD.WAV", Bytes{'R', 'I', 'F', 'F', 1, 2}, 1,
                 "WAVEリソースが見つかりません", false},
        LoadCase{"Name30Loads", k30, Wave({}, 100), 1, nullptr, true},
        LoadCase{"Name31BuiltThenRefused", k31, Wave({}, 100), 1,
                 "ファイル名またはリソース名が長すぎます", true},
        LoadCase{"NoChannels", "SOUND/F.WAV", Wave({1, 0, 22050, 16}, 100), 1,
                 "サウンドバッファが生成できません", false},
        LoadCase{"RateZero", "SOUND/F.WAV", Wave({1, 1, 0, 16}, 100), 1, "サウンドバッファが生成できません", false},
        LoadCase{"Rate192001", "SOUND/F.WAV", Wave({1, 1, 192001, 16}, 100), 1,
                 "サウンドバッファが生成できません", false},
        LoadCase{"Rate192000Loads", "SOUND/F.WAV", Wave({1, 2, 192000, 16}, 100), 1, nullptr, true},
        LoadCase{"TwentyFourBits", "SOUND/F.WAV", Wave({1, 1, 22050, 24}, 99), 1,
                 "サウンドバッファが生成できません", false},
        LoadCase{"NotPcm", "SOUND/F.WAV",
                 Riff({Chunk("fmt ", [] {
                         // Format tag 3 is followed by a zero count word, so the chunk is well
                         // formed and only the format itself is refused.
                         Bytes b = FmtBody({3, 1, 22050, 32});
                         Add16(b, 0);
                         return b;
                       }()),
                       Chunk("data", Samples(64))}),
                 1, "サウンドバッファが生成できません", false},
        LoadCase{"NoSamples", "SOUND/F.WAV", Wave({}, 0), 3, "サウンドバッファが生成できません", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTable, SeventyFirstSoundFindsNoSlot) {
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", Wave({}, 64)));
  // Slots 0 through 69 fill in order. The 71st load returns -1 with the too-many-objects box.
  for (int i = 0; i < 70; ++i) ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 1), i);
  EXPECT_EQ(znSound::LoadObject("SOUND/S.WAV", 1), -1);
  EXPECT_EQ(plat::LastMessageBoxText(), std::string(kBoxPrefix) + "オブジェクト数が多過ぎます");
}

TEST_F(SoundTable, SlotRecordsTheLoad) {
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", Wave({1, 2, 11025, 8}, 400)));
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 3), 0);
  // The buffer count is the mix's absolute value. A positive mix gives play mode 0, and -3 gives
  // mode -1.
  EXPECT_EQ(SoundCount[0], 3);
  EXPECT_EQ(SoundPlayMode[0], 0);
  EXPECT_EQ(SoundBaseFrequency[0], 11025);
  // Every buffer's frequency starts at the file's rate.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SoundFrequency[0][i], 11025);
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", -3), 1);
  EXPECT_EQ(SoundCount[1], 3);
  EXPECT_EQ(SoundPlayMode[1], -1);
}

// ---- plays -------------------------------------------------------------------

TEST_F(SoundTable, MixThreeRotatesAndTheFourthRestartsBufferZero) {
  ASSERT_TRUE(dir_.Put("SOUND/LONG.WAV", Wave({}, 22050 * 2 * 3)));  // 3 s
  const int id = znSound::LoadObject("SOUND/LONG.WAV", 3);
  ASSERT_EQ(id, 0);
  PlaySoundObject(id, -1);
  // Each play starts the buffer at SoundNext and then advances it, so three plays sound buffers 0,
  // 1 and 2 together.
  EXPECT_EQ(Playing(id), (std::vector<int>{0}));
  PlaySoundObject(id, -1);
  PlaySoundObject(id, -1);
  EXPECT_EQ(Playing(id), (std::vector<int>{0, 1, 2}));  // three sound together
  // After the third play SoundNext has wrapped around to 0.
  EXPECT_EQ(SoundNext[id], 0);
  PlaySoundObject(id, -1);
  // The fourth play restarts buffer 0, which was still sounding, so the playing set is unchanged
  // and SoundNext moves to 1.
  EXPECT_EQ(Playing(id), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(SoundNext[id], 1);
}

TEST_F(SoundTable, SecondPlayOfAOneBufferSoundRestartsIt) {
  ASSERT_TRUE(dir_.Put("SOUND/ONE.WAV", Wave({}, 22050 * 2)));  // 1 s
  const int id = znSound::LoadObject("SOUND/ONE.WAV", 1);
  ASSERT_EQ(id, 0);
  PlaySoundObject(id, -1);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  // The first play ends at 1000 ms and this restart at 600 ms ends at 1600 ms. The check at 1250
  // ms sees it playing only because it was restarted, and the check at 1850 ms sees it stopped.
  PlaySoundObject(id, -1);
  std::this_thread::sleep_for(std::chrono::milliseconds(650));
  // past the first play's end: only a restart keeps it sounding
  EXPECT_TRUE(plat::IsSoundBufferPlaying(SoundBuffers[id][0]));
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_FALSE(plat::IsSoundBufferPlaying(SoundBuffers[id][0]));
}

TEST_F(SoundTable, ChannelMinusTwoPutsBackTheBuffersOnce) {
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", Wave({}, 2000)));
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 2), 0);
  // Values moved away from their defaults, so the test can see channel -2 put them back.
  SoundVolume[0][1] = -500;
  SoundPan[0][0] = 300;
  SoundFrequency[0][1] = 8000;
  PlaySoundObject(0, -2);
  // Channel -2 sets play mode 1 and resets volume and pan to 0 and frequency to the base rate,
  // here 22050. SoundNext moves to 1.
  EXPECT_EQ(SoundPlayMode[0], 1);
  EXPECT_EQ(SoundVolume[0][1], 0);
  EXPECT_EQ(SoundPan[0][0], 0);
  EXPECT_EQ(SoundFrequency[0][1], 22050);
  EXPECT_EQ(SoundNext[0], 1);
}

// The rows of the tables lie end to end: a reset of a channel past the row
// would land on the next sound's first buffer.
TEST_F(SoundTable, ResetsOfAChannelPastTheTableTouchNothing) {
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", Wave({}, 2000)));
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 1), 0);
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 1), 1);
  SoundVolume[1][0] = -500;
  SoundPan[1][0] = 300;
  SoundFrequency[1][0] = 8000;
  // kSoundMixMax is one index past a row. A reset of it on sound 0 must leave sound 1's first
  // entries exactly as set above.
  ResetVolume(0, kSoundMixMax);
  ResetPan(0, kSoundMixMax);
  ResetFrequency(0, kSoundMixMax);
  EXPECT_EQ(SoundVolume[1][0], -500);
  EXPECT_EQ(SoundPan[1][0], 300);
  EXPECT_EQ(SoundFrequency[1][0], 8000);
}

TEST_F(SoundTable, FailedLoadAndMixZeroPlaysTouchNothing) {
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", Wave({}, 64)));
  // Mix 0 takes slot 0 but creates no buffers.
  ASSERT_EQ(znSound::LoadObject("SOUND/S.WAV", 0), 0);
  EXPECT_EQ(SoundCount[0], 0);
  PlaySoundObject(0, -1);
  // The game keeps -1 after a failed load; neither play may advance or touch anything.
  PlaySoundObject(-1, -1);  // what the game keeps after a failed load
  EXPECT_EQ(SoundNext[0], 0);
}

TEST(SoundUnavailable, LoadsFailPlaysDoNothingNoBox) {
  // No stream is given, so no device opens and InitSound reports 0.
  plat::StartHeadless({});
  plat::UseDiskAudioWhenHeadless(nullptr);
  EXPECT_EQ(InitSound(), 0);
  const int boxes = plat::MessageBoxCount();
  EXPECT_EQ(znSound::LoadObject("SOUND/SHOT.WAV", 1), -1);
  // Without a device even an invalid mix fails silently, with no box.
  EXPECT_EQ(znSound::LoadObject("SOUND/SHOT.WAV", 11), -1);
  PlaySoundObject(0, -1);
  PlaySoundObject(-1, -1);
  EXPECT_EQ(plat::MessageBoxCount(), boxes);
  EXPECT_EQ(SoundLoaded[0], 0);
  ReleaseSound();
}

// ---- paths -------------------------------------------------------------------

TEST_F(SoundTable, DirectoryTooLongForThePathLoadsNoCutFile) {
  // A directory that leaves the full path one byte too long, and a decoy at
  // the path cut to 255 bytes.
  const std::string name = "SOUND/LONGNAME.WAV";
  // The directory's length is chosen so that it plus the name come to exactly 256 characters.
  const std::string dir =
      dir_.path() + std::string(256 - name.size() - dir_.path().size() - 1, 'd') + "/";
  ASSERT_EQ(dir.size() + name.size(), 256u);
  ASSERT_LT(dir.size(), 256u);
  ScratchDir::MakeDirs(dir + "SOUND");
  ASSERT_TRUE(WriteFile(dir + name, Wave({}, 64)));
  // The full path cut to 255 bytes. A loader that cut the path would open this decoy, and the
  // expected -1 shows it does not.
  ASSERT_TRUE(WriteFile((dir + name).substr(0, 255), Wave({}, 64)));
  // Restarts with the long directory as the program directory.
  Start(dir);
  EXPECT_EQ(znSound::LoadObject(name.c_str(), 1), -1);
  EXPECT_EQ(plat::LastMessageBoxText(), std::string(kBoxPrefix) + "WAVEリソースが見つかりません");
}

// ---- the WAVE reader -------------------------------------------------------------

struct ReaderCase {
  const char* label;
  Bytes file;
  bool reads;
  std::uint32_t formatSize, sampleSize;
};

std::ostream& operator<<(std::ostream& os, const ReaderCase& c) { return os << c.label; }

class WaveReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(WaveReader, ReadsOrRejectsWithEveryOutputClear) {
  const ReaderCase& c = GetParam();
  ScratchDir dir;
  ASSERT_TRUE(WriteFile(dir.path() + "f.wav", c.file));
  // Outputs preset to non-zero values (pointer 1, size 7), so a rejection must visibly clear each
  // of them.
  unsigned char* format = reinterpret_cast<unsigned char*>(1);
  unsigned char* samples = reinterpret_cast<unsigned char*>(1);
  std::uint32_t formatSize = 7, sampleSize = 7;
  const int result = ReadWaveFile((dir.path() + "f.wav").c_str(), &format, &formatSize, &samples, &sampleSize);
  if (!c.reads) {
    // A rejection returns 1 and a successful read returns 0.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(samples, nullptr);
    EXPECT_EQ(formatSize, 0u);
    EXPECT_EQ(sampleSize, 0u);
    return;
  }
  ASSERT_EQ(result, 0);
  EXPECT_EQ(formatSize, c.formatSize);
  EXPECT_EQ(sampleSize, c.sampleSize);
  // Every PCM case expects 18 bytes of format, whether or not the chunk carried a count word. The
  // non-PCM case with 4 extra bytes expects 22.
  EXPECT_EQ(format[0], c.formatSize == 18 ? 1 : 2);  // the format tag: PCM, or the non-PCM case
  // The caller owns both returned buffers and releases them with free.
  std::free(format);
  std::free(samples);
}

// Builds a tag-2 format chunk, then a count word declaring declaredExtra bytes, then `extra` bytes
// of 0x55. withCount false leaves the count word out.
Bytes NonPcmFmt(unsigned extra, unsigned declaredExtra, bool withCount = true) {
  Bytes b = FmtBody({2, 1, 22050, 4});
  if (withCount) Add16(b, declaredExtra);
  for (unsigned i = 0; i < extra; ++i) b.push_back(0x55);
  return b;
}

// Keeps only the first n bytes, cutting the file short.
Bytes Truncated(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

// Chunks may come in any order, and unknown ones are skipped. Rejections cover sizes running past
// the end of the RIFF, fmt, data and a skipped chunk, including values as large as 0xFFFFFFF0 and
// 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Sound, WaveReader,
    ::testing::Values(
        ReaderCase{"Plain", Wave({}, 100), true, 18, 100},
        ReaderCase{"OtherChunksSkipped",
                   Riff({Chunk("LIST", Bytes(5, 'x')), Chunk("fmt ", FmtBody({})), Chunk("fact", Bytes(4, 0)),
                         Chunk("data", Samples(10))}),
                   true, 18, 10},
        ReaderCase{"DataBeforeFmt", Riff({Chunk("data", Samples(6)), Chunk("fmt ", FmtBody({}))}), true, 18, 6},
        ReaderCase{"LongFmtChunk",
                   Riff({Chunk("fmt ",
                               [] {
                                 Bytes b = FmtBody({});
                                 Add16(b, 0);
                                 return b;
                               }()),
                         Chunk("data", Samples(8))}),
                   true, 18, 8},
        ReaderCase{"NonPcmWithExtraBytes", Riff({Chunk("fmt ", NonPcmFmt(4, 4)), Chunk("data", Samples(8))}),
                   true, 22, 8},
        ReaderCase{"EmptyFile", {}, false, 0, 0},
        ReaderCase{"TruncatedHeader", Truncated(Wave({}, 100), 10), false, 0, 0},
        ReaderCase{"TruncatedSamples", Truncated(Wave({}, 100), 80), false, 0, 0},
        ReaderCase{"NotRiff", [] { Bytes b = Wave({}, 10); b[0] = 'X'; return b; }(), false, 0, 0},
        ReaderCase{"NotWave", [] { Bytes b = Wave({}, 10); b[8] = 'A'; return b; }(), false, 0, 0},
        ReaderCase{"RiffSizePastEnd", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(8))}, 1000), false, 0,
                   0},
        ReaderCase{"FmtSizePastEnd", Riff({Chunk("fmt ", FmtBody({}), 5000), Chunk("data", Samples(8))}), false, 0,
                   0},
        ReaderCase{"DataSizePastEnd", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(8), 0xFFFFFFF0u)}),
                   false, 0, 0},
        ReaderCase{"SkippedChunkSizePastEnd",
                   Riff({Chunk("LIST", Bytes(4, 'x'), 0x7FFFFFFF), Chunk("fmt ", FmtBody({})),
                         Chunk("data", Samples(8))}),
                   false, 0, 0},
        ReaderCase{"FmtShorterThan16", Riff({Chunk("fmt ", Truncated(FmtBody({}), 14)), Chunk("data", Samples(8))}),
                   false, 0, 0},
        ReaderCase{"NoFmt", Riff({Chunk("data", Samples(8))}), false, 0, 0},
        ReaderCase{"NoData", Riff({Chunk("fmt ", FmtBody({}))}), false, 0, 0},
        ReaderCase{"NonPcmWithoutCount", Riff({Chunk("fmt ", NonPcmFmt(0, 0, false)), Chunk("data", Samples(8))}),
                   false, 0, 0},
        ReaderCase{"NonPcmExtraPastChunk", Riff({Chunk("fmt ", NonPcmFmt(2, 40)), Chunk("data", Samples(8))}), false,
                   0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the generated sounds and the embedded copies ---------------------------------

TEST(GeneratedSounds, LoadThroughTheGamesReader) {
  struct Expect {
    const char* name;
    double seconds;
  };
  for (const Expect& e : {Expect{"SOUND/SHOT.WAV", 0.1}, Expect{"SOUND/BOM.WAV", 0.6}}) {
    SCOPED_TRACE(e.name);
    unsigned char* format = nullptr;
    unsigned char* samples = nullptr;
    std::uint32_t formatSize = 0, sampleSize = 0;
    const std::string path = std::string(GAME_DATA_DIR "/") + e.name;
    ASSERT_EQ(ReadWaveFile(path.c_str(), &format, &formatSize, &samples, &sampleSize), 0);
    // The format is read little-endian: the tag at offset 0 and the bits per sample at 14.
    EXPECT_EQ(format[0] | (format[1] << 8), 1);     // PCM
    EXPECT_EQ(format[14] | (format[15] << 8), 16);  // 16-bit
    // Three bytes of the rate at offset 4 suffice for any rate below 16777216.
    const std::uint32_t rate = format[4] | (format[5] << 8) | (format[6] << 16);
    // Bytes divided by two per sample and by the rate give the length, for example 0.1 s for the
    // shot.
    EXPECT_NEAR(sampleSize / 2.0 / rate, e.seconds, 0.01);
    int peak = 0;
    for (std::uint32_t i = 0; i + 1 < sampleSize; i += 2)
      peak = std::max(peak, std::abs(static_cast<std::int16_t>(samples[i] | (samples[i + 1] << 8))));
    // A peak above 8000 of 32767 shows the generated sounds are clearly audible.
    EXPECT_GT(peak, 8000);
    std::free(format);
    std::free(samples);
  }
}

TEST_F(SoundTable, EmbeddedCopyIsTheFallbackAndAFileBesideWins) {
  // nothing beside the program: the embedded sound loads
  ASSERT_EQ(znSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
  const Bytes shipped = ReadFile(GAME_DATA_DIR "/SOUND/SHOT.WAV");
  // In the shipped file, bytes 24 and 25 are taken as the low two bytes of its sample rate.
  EXPECT_EQ(SoundBaseFrequency[0], shipped[24] | (shipped[25] << 8));
  // a file beside the program takes precedence
  ASSERT_TRUE(dir_.Put("SOUND/SHOT.WAV", Wave({1, 1, 11025, 8}, 64)));
  // Loading the same name again now finds the file beside the program, whose 11025 Hz rate wins
  // over the embedded copy.
  ASSERT_EQ(znSound::LoadObject("SOUND/SHOT.WAV", 1), 1);
  EXPECT_EQ(SoundBaseFrequency[1], 11025);
}

TEST(EmbeddedFiles, FoundByTypeAndRelativeName) {
  for (const char* name : {"SOUND/SHOT.WAV", "SOUND/BOM.WAV"}) {
    SCOPED_TRACE(name);
    const Bytes file = ReadFile(std::string(GAME_DATA_DIR "/") + name);
    for (const char* type : {"WAVE", "RCDATA"}) {
      const void* data = nullptr;
      std::size_t size = 0;
      // The same bytes are found under both the WAVE and RCDATA types, but not under BITMAP.
      ASSERT_TRUE(plat::FindResource(type, name, data, size)) << type;
      ASSERT_EQ(size, file.size());
      EXPECT_EQ(std::memcmp(data, file.data(), size), 0);
    }
    const void* data = nullptr;
    std::size_t size = 0;
    EXPECT_FALSE(plat::FindResource("BITMAP", name, data, size));
  }
  const void* data = nullptr;
  // size is preset to 1, so a failed lookup must clear it as well as the pointer.
  std::size_t size = 1;
  EXPECT_FALSE(plat::FindResource("WAVE", "SOUND/NONE.WAV", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);
  const Bytes icon = ReadFile(GAME_DATA_DIR "/ICON/MAIN.BMP");
  // The icon is checked only when the data directory has one to compare against.
  if (!icon.empty()) {
    ASSERT_TRUE(plat::FindResource("ICON", "MAIN", data, size));
    EXPECT_EQ(size, icon.size());
  }
}

}  // namespace
