// WAVE files as clip data: the reader gives the format and the samples of
// what the game ships and refuses, naming the cause, every damaged file
// instead of reading past its end; a clip asset naming a file takes its
// numbers from it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TestContent.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes the low byte first, as WAVE files need, whatever the byte order of the machine.
void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Describes one file to build. The defaults are 16-bit mono PCM at 8000 Hz, so a test sets just
// the fields it is about. Tag 1 is integer PCM and tag 3 is floating point.
struct WavLayout {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
  std::string data;     // sample bytes
  std::string before;   // chunks between header and fmt
  bool dataBeforeFormat = false;
  bool withData = true;
};

// The id must have four characters. The size field counts the body alone, while an odd body is
// followed by a zero byte to keep chunks on even offsets: "abc" gives a size of 3 but takes 12
// bytes in all.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out += '\0';
  return out;
}

// Builds from the inside out, because each size field stands before the bytes it counts. Values
// are written as given, even impossible ones, so that damaged files can be made too.
std::string Wav(const WavLayout& s) {
  std::string fmt;
  Put16(fmt, s.tag);
  Put16(fmt, s.channels);
  Put32(fmt, s.rate);
  // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The test for -1 leaves 0 usable as a
  // deliberately wrong value.
  const int block = s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8;
  Put32(fmt, s.rate * static_cast<std::uint32_t>(block));
  Put16(fmt, static_cast<std::uint16_t>(block));
  Put16(fmt, s.bits);
  std::string body = "WAVE" + s.before;
  const std::string data = s.withData ? Chunk("data", s.data) : std::string();
  body += s.dataBeforeFormat ? data + Chunk("fmt ", fmt) : Chunk("fmt ", fmt) + data;
  std::string out = "RIFF";
  // The outer size counts "WAVE" and all chunks but not the 8 bytes of "RIFF" and the size itself.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

std::string Samples16(std::initializer_list<std::int16_t> values) {
  std::string out;
  // The cast keeps the two's complement bits: -32768 becomes 0x8000.
  for (std::int16_t v : values) Put16(out, static_cast<std::uint16_t>(v));
  return out;
}

TEST(WavReaderTest, SixteenBitStereoGivesFormatLengthAndSamples) {
  WavLayout s;
  s.channels = 2;
  // Eight values in two channels are four frames, so a rate of 4 makes the clip exactly one second
  // long.
  s.rate = 4;
  s.data = Samples16({0, 16384, -32768, 32767, 8192, -8192, 0, 0});
  std::vector<float> samples;
  Result<WavReader::Format> read = WavReader::Read(Wav(s), "two.wav", &samples);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->frequency, 4);
  EXPECT_EQ(read->channels, 2);
  EXPECT_EQ(read->frames, 4);
  EXPECT_FLOAT_EQ(read->LengthSeconds(), 1.0f);
  // Samples stay interleaved and are divided by 32768, so -32768 is exactly -1 while 32767 stays
  // just below 1. These fractions are exact in a float, which allows plain equality.
  EXPECT_EQ(samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f, 0.25f, -0.25f, 0.0f, 0.0f}));
}

TEST(WavReaderTest, EveryBitDepthDecodesToTheSameScale) {
  struct Case {
    std::uint16_t tag;
    std::uint16_t bits;
    std::string bytes;  // one sample of half scale, then one of minus half
  };
  const float half = 0.5f;
  std::string f32(8, '\0');
  const float values32[2] = {half, -half};
  // Copies the bit patterns in the machine's own byte order, which is the file's order on
  // little-endian machines.
  std::memcpy(f32.data(), values32, 8);
  std::string f64(16, '\0');
  const double values64[2] = {0.5, -0.5};
  std::memcpy(f64.data(), values64, 16);
  // 8-bit samples are unsigned around 128: (192 - 128) / 128 = 0.5 and (64 - 128) / 128 = -0.5.
  // The wider integers are signed with the low byte first, so bytes 0, 0, 0x40 are 0x400000, half
  // of 2^23, and a top byte of 0xC0 makes the value negative.
  const Case cases[] = {
      {1, 8, std::string{static_cast<char>(192), static_cast<char>(64)}},
      {1, 16, Samples16({16384, -16384})},
      {1, 24, std::string{0, 0, 0x40, 0, 0, static_cast<char>(0xC0)}},
      {1, 32, std::string{0, 0, 0, 0x40, 0, 0, 0, static_cast<char>(0xC0)}},
      {3, 32, f32},
      {3, 64, f64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tag) + "/" + std::to_string(c.bits));
    WavLayout s;
    s.tag = c.tag;
    s.bits = c.bits;
    s.data = c.bytes;
    std::vector<float> samples;
    Result<WavReader::Format> read = WavReader::Read(Wav(s), "depth.wav", &samples);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->frames, 2);
    EXPECT_EQ(samples, (std::vector<float>{half, -half}));
  }
}

TEST(WavReaderTest, FloatSamplesOutsideTheScaleClipAndNaNIsSilence) {
  WavLayout s;
  s.tag = 3;
  s.bits = 32;
  const float values[3] = {2.5f, -7.0f, std::nanf("")};
  // The length is passed because the floats contain zero bytes, at which a C string would end.
  s.data.assign(reinterpret_cast<const char*>(values), sizeof values);
  std::vector<float> samples;
  Result<WavReader::Format> read = WavReader::Read(Wav(s), "loud.wav", &samples);
  ASSERT_TRUE(read) << read.Error();
  // NaN is unequal to everything, itself included, so only a reader that replaces it with 0 can
  // pass this comparison.
  EXPECT_EQ(samples, (std::vector<float>{1.0f, -1.0f, 0.0f}));
}

TEST(WavReaderTest, OtherChunksAreSkippedWithTheirPadding) {
  WavLayout s;
  // A reader that went by the size of 3 alone would start the next chunk on the pad byte and miss
  // "fmt ".
  s.before = Chunk("LIST", "abc");  // odd length: one pad byte follows
  s.data = Samples16({1, 2, 3});
  Result<WavReader::Format> read = WavReader::Read(Wav(s), "list.wav");
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->frames, 3);
}

TEST(WavReaderTest, DamagedFilesAreRefusedNamingTheCause) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Makes a good file of two samples with one change applied. The change runs after the data is
  // set, so it can replace or clear the data as well.
  auto with = [](auto change) {
    WavLayout s;
    s.data = Samples16({1, 2});
    change(s);
    return Wav(s);
  };
  std::string truncated = with([](WavLayout&) {});
  // The data chunk still declares 4 bytes, but just 3 are left.
  truncated.resize(truncated.size() - 1);
  std::string hugeChunk = with([](WavLayout&) {});
  // The last 4 bytes are the samples and the 4 before them the size field, low byte first. The
  // size becomes 0x7F0000FF, far beyond the file yet still positive as a signed 32-bit number.
  hugeChunk[hugeChunk.size() - 8] = static_cast<char>(0xFF);  // the data chunk's size, low byte
  hugeChunk[hugeChunk.size() - 5] = static_cast<char>(0x7F);  // ... and high byte
  // Where a value is at fault, the expected text includes it. "wrong block" claims 3 bytes where
  // 16-bit mono needs 2, and "half a frame" holds 3 bytes, which is one and a half frames of 2.
  const Case cases[] = {
      {"empty", std::string(), "not a WAVE file"},
      {"text", std::string("RIFF....AVIX"), "not a WAVE file"},
      {"truncated data", truncated, "runs past the end"},
      {"chunk size beyond the file", hugeChunk, "runs past the end"},
      {"data first", with([](WavLayout& s) { s.dataBeforeFormat = true; }), "comes before the 'fmt ' chunk"},
      {"no data", with([](WavLayout& s) { s.withData = false; }), "no 'data' chunk"},
      {"compressed", with([](WavLayout& s) { s.tag = 2; }), "sample format 2"},
      {"12 bits", with([](WavLayout& s) { s.bits = 12; }), "12 bits per sample"},
      {"no channels", with([](WavLayout& s) { s.channels = 0; }), "channel count of 0"},
      {"nine channels", with([](WavLayout& s) { s.channels = 9; }), "channel count of 9"},
      {"rate 0", with([](WavLayout& s) { s.rate = 0; }), "sample rate of 0"},
      {"wrong block", with([](WavLayout& s) { s.blockAlign = 3; }), "block size 3"},
      {"half a frame", with([](WavLayout& s) { s.data = "abc"; }), "ends inside a frame"},
      {"silence of no length", with([](WavLayout& s) { s.data.clear(); }), "holds no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Result<WavReader::Format> read = WavReader::Read(c.bytes, "bad.wav");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().rfind("bad.wav: ", 0), 0u) << read.Error();
    EXPECT_NE(read.Error().find(c.says), std::string::npos) << read.Error();
  }
}

// Puts a good half-second WAVE file in the temporary assets; the tests then write clip assets that
// refer to it or to files that cannot be used.
class WavClipAssetTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAudioTypes(TypeRegistry::Instance());
    WavLayout s;
    s.rate = 8000;
    s.channels = 1;
    s.data = std::string(8000, '\0');  // 4000 frames: half a second
    content.Write("assets/audio/step.wav", Wav(s));
  }
  // The id is the path below assets without the extension, and fields must be a complete JSON
  // object.
  void WriteClip(const std::string& id, const std::string& fields) {
    content.Write("assets/" + id + ".json", R"({"type": "AudioClip", "fields": )" + fields + "}");
  }
  enginetest::TempContent content;
};

TEST_F(WavClipAssetTest, AClipTakesItsNumbersFromItsFileWhateverElseItSays) {
  // wavFile comes alone, last and first, so the file's numbers have to win whatever the order of
  // the fields. The three texts differ in length, which gives each clip its own id.
  for (const char* fields :
       {R"({"wavFile": "audio/step.wav"})", R"({"length": 9, "channels": 2, "wavFile": "audio/step.wav"})",
        R"({"wavFile": "audio/step.wav", "length": 9, "frequency": 44100})"}) {
    SCOPED_TRACE(fields);
    const std::string id = "audio/step" + std::to_string(std::string(fields).size());
    WriteClip(id, fields);
    auto* clip = AssetDatabase::Current().Find<AudioClip>(id);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->GetLength(), 0.5f);
    EXPECT_EQ(clip->GetFrequency(), 8000);
    EXPECT_EQ(clip->GetChannels(), 1);
    EXPECT_EQ(clip->GetSamples(), 4000);
    EXPECT_EQ(clip->GetWavFile(), "audio/step.wav");
  }
}

TEST_F(WavClipAssetTest, AMissingDamagedOrOutsideFileFailsTheClipNamingIt) {
  // The text ends right after the chunk's id, with no size, so this does not count as a 'fmt '
  // chunk.
  content.Write("assets/audio/broken.wav", "RIFF0000WAVEfmt ");
  struct Case {
    const char* file;
    const char* says;
  };
  int n = 0;
  // Paths are relative to the assets folder. One that climbs out of it and one that is absolute
  // are refused for their form, with a message that does not depend on whether such a file exists.
  for (const Case& c : {Case{"audio/none.wav", "audio/none.wav: file not found"},
                        Case{"audio/broken.wav", "audio/broken.wav: no 'fmt ' chunk"},
                        Case{"../outside.wav", "must be a path below the assets folder"},
                        Case{"/etc/passwd", "must be a path below the assets folder"}}) {
    SCOPED_TRACE(c.file);
    // A new id for each case, so the failure read below belongs to this clip and not to an earlier
    // one.
    const std::string id = "audio/clip" + std::to_string(n++);
    WriteClip(id, std::string(R"({"wavFile": ")") + c.file + "\"}");
    LogCapture capture(LogLevel::Error);
    EXPECT_EQ(AssetDatabase::Current().Find(id), nullptr);
    const std::string& error = AssetDatabase::Current().Failures().at(id);
    EXPECT_NE(error.find("assets/" + id + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find("field 'wavFile'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
