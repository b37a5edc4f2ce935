/*
 * Two tests check the game's sound assets. The first holds the asset list against the sound
 * manager's clip fields in both directions, so a clip without a file or with two is reported. The
 * second reads the WAV files themselves through a small chunk reader and checks format, length,
 * loudness and near silence at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/SoundAssets.h"
#include "audio/AudioManager.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<std::int16_t> samples;
};

// Goes from the last byte down, shifting by eight, so bytes 44 AC give 0xAC44 = 44100. The cast to
// an unsigned byte stops a byte of 0x80 or more from spreading its sign bits. The caller checks
// that the range lies inside bytes.
[[nodiscard]] std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// A PCM WAV file read whole; empty samples when it is not one.
Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = Little(bytes, at + 4, 4);
    // A chunk that claims more bytes than the file holds ends the walk, so a cut-off data chunk
    // leaves the samples empty.
    if (at + 8 + size > bytes.size()) break;
    // Sixteen bytes reach to the end of the bit depth field, which keeps these reads inside the
    // chunk.
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(Little(bytes, at + 8, 2));
      wav.channels = static_cast<int>(Little(bytes, at + 10, 2));
      wav.rate = static_cast<int>(Little(bytes, at + 12, 4));
      wav.bits = static_cast<int>(Little(bytes, at + 22, 2));
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at + 8 + i, 2)));
    }
    // Chunks start on even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return wav;
}

class SoundFiles : public GameFixture {};

TEST_F(SoundFiles, EveryClipOfTheSoundManagerHasItsFile) {
  std::set<std::string> assigned;
  for (const SoundAsset& asset : SoundAssets()) {
    EXPECT_TRUE(assigned.insert(asset.clip).second) << asset.clip << " is given two files";
    ASSERT_NE(AudioManager::instance->ClipField(asset.clip), nullptr) << asset.clip;
    EXPECT_EQ(AudioManager::instance->ClipField(asset.clip)->name, asset.path);
  }
  for (const std::string& clip : AudioManager::ClipNames()) EXPECT_EQ(assigned.count(clip), 1u) << clip;
}

// Short, quiet enough never to clip, and silent at both ends so no clip clicks.
TEST_F(SoundFiles, EffectsAreShortMonoFilesThatNeverClipOrClick) {
  const double limit = std::pow(10.0, -1.0 / 20) * 32768;  // -1 dBFS
  for (const SoundAsset& asset : SoundAssets()) {
    SCOPED_TRACE(asset.path);
    const Wav wav = ReadWav(engine->AssetPath(asset.path));
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_TRUE(wav.rate == 44100 || wav.rate == 48000) << wav.rate;
    const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 0.85);
    int peak = 0;
    for (std::int16_t sample : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_LE(peak, limit);
    // With the limit at about 29204, the peak has to lie above about 7301.
    EXPECT_GT(peak, limit / 4) << "far quieter than the rest of the family";
    EXPECT_LE(std::abs(wav.samples.front()), 64);
    EXPECT_LE(std::abs(wav.samples.back()), 64);
  }
}

}  // namespace
}  // namespace testing_support
