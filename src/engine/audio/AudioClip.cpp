/*
 * Holds the numbers that describe a sound and reads them from asset fields. They come either from
 * the asset's own length, frequency and channels or from a WAVE file named by "wavFile". Once a
 * file has been read its numbers win: they overwrite what was read earlier, and ReadChecked
 * ignores what comes later.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavReader.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <cmath>
#include <filesystem>

namespace engine {

// Unusable arguments are replaced, not reported: a length that is negative or NaN becomes 0, a
// rate of 0 or less 44100, a channel count of 0 or less 1.
AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1) {
  SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  // The rate is repaired before the division, so it cannot be zero there. 22050 samples at 44100
  // Hz give 0.5 s.
  const int rate = frequency > 0 ? frequency : 44100;
  const float length = lengthSamples > 0 ? static_cast<float>(lengthSamples) / static_cast<float>(rate) : 0.0f;
  return std::make_unique<AudioClip>(std::move(name), length, rate, channels);
}

int AudioClip::GetSamples() const {
  // Rounded, because a float length can lie just below the exact one: 0.42 s at 44100 Hz
  // multiplies to about 18521.9994, which truncation would turn into 18521 instead of 18522.
  return static_cast<int>(std::lround(static_cast<double>(length_) * static_cast<double>(frequency_)));
}

namespace {

// Reads a number into `out` when it is at least `min` (and at most `max`).
// A clip read from a file keeps the file's numbers, whatever the order of the fields.
template <class V>
bool ReadChecked(const AudioClip& clip, const Json& value, V& out, V min, V max, const char* what, LoadContext& ctx) {
  // Returns true, so a redundant field costs a warning and does not fail the load.
  if (!clip.GetWavFile().empty()) {
    ctx.Warning("the clip is read from '" + clip.GetWavFile() + "', which gives this value; ignored");
    return true;
  }
  // Read into a copy, so a value that fails to read or is out of range leaves the clip's number
  // alone.
  V read = out;
  if (!Codec<V>::Read(value, read, ctx)) return false;
  // The negated form also refuses NaN, for which both comparisons are false.
  if (!(read >= min && read <= max)) {
    ctx.Error(std::string(what) + " " + std::to_string(read) + " is out of range");
    return false;
  }
  out = read;
  return true;
}

}  // namespace

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
  type.FieldWith(
          "length",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            // The lower bound keeps a length of 0 out of asset files, although the constructor
            // accepts it.
            return ReadChecked(clip, value, clip.length_, 1e-6f, 86400.0f, "a clip length (s) of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<float>::Write(out, clip.length_, ctx); })
      .FieldWith(
          "frequency",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            return ReadChecked(clip, value, clip.frequency_, 1, 1000000, "a frequency (Hz) of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<int>::Write(out, clip.frequency_, ctx); })
      .FieldWith(
          "channels",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            return ReadChecked(clip, value, clip.channels_, 1, 8, "a channel count of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<int>::Write(out, clip.channels_, ctx); })
      .FieldWith(
          "wavFile",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            AssetDatabase::FileField file;
            if (!AssetDatabase::ReadFileField(value, ctx, "a WAVE file", "a clip asset file", file)) return false;
            // A field that names no file succeeds and leaves the clip's numbers as they are.
            if (file.relative.empty()) return true;
            Result<WavReader::Format> read = WavReader::ReadFile(file.full, file.relative);
            if (!read) {
              ctx.Error(read.Error());
              return false;
            }
            // Assigned after the file has been read successfully, so a failed read changes
            // nothing. Setting wavFile_ is what makes ReadChecked ignore later fields.
            clip.length_ = read->LengthSeconds();
            clip.frequency_ = read->frequency;
            clip.channels_ = read->channels;
            clip.wavFile_ = file.relative;
            return true;
          },
          [](const AudioClip& clip, Json& out, WriteContext&) {
            out = clip.wavFile_.empty() ? Json(nullptr) : Json(clip.wavFile_);
          });
}

}  // namespace engine
