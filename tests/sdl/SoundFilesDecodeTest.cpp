/*
 * Decodes the game's effects and music with SDL_mixer and checks their length and peak level. The
 * fixture opens the mixer on the dummy driver for each test, since Mix_LoadWAV converts a file to
 * the format of the open device. Decode therefore relies on the rate and channel count that SetUp
 * read back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/SoundAssets.h"

namespace {

// Every file the game loads goes through SDL_mixer as the game's own player would take it.
class SoundFilesDecode : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    // The device may open with another rate or channel count than requested, so the actual values
    // are kept for the length calculation. The result is how many times the mixer has been opened,
    // here once.
    ASSERT_EQ(Mix_QuerySpec(&rate_, &format_, &channels_), 1);
    ASSERT_EQ(format_, AUDIO_S16SYS);
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
  }

  struct Decoded {
    double seconds = 0;
    double peakDb = -200;
  };
  // A file that fails to load returns the default result of 0 s and -200 dB, which also fails the
  // callers' lower limits.
  Decoded Decode(const std::string& path) {
    Decoded result;
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(CRUMBLEWAY_ASSET_DIR) + "/" + path).c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    if (!chunk) return result;
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::size_t count = chunk->alen / 2;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    // The count covers all channels together. One second of stereo at 44100 Hz is 176400 bytes or
    // 88200 samples, and dividing by 2 and by 44100 gives 1.
    result.seconds = static_cast<double>(count) / channels_ / rate_;
    // Level relative to full scale: a peak of 16384 is about -6.02 dB. Silence gets -200, because
    // the logarithm of zero is not finite.
    result.peakDb = peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;
    Mix_FreeChunk(chunk);
    return result;
  }

  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
};

TEST_F(SoundFilesDecode, EveryEffectDecodes) {
  for (const SoundAsset& asset : SoundAssets()) {
    const Decoded decoded = Decode(asset.path);
    EXPECT_GT(decoded.seconds, 0.05) << asset.path;
    EXPECT_LT(decoded.seconds, 0.85) << asset.path;
  }
}

// Each loop lasts 20 to 40 s and sits well under the effects.
TEST_F(SoundFilesDecode, EveryMusicLoopDecodesAndStaysQuiet) {
  for (const char* path : {kTitleMusic, kMapMusic, kPlayMusic}) {
    const Decoded decoded = Decode(path);
    EXPECT_GE(decoded.seconds, 20) << path;
    EXPECT_LE(decoded.seconds, 40) << path;
    EXPECT_LT(decoded.peakDb, -6) << path;
    EXPECT_GT(decoded.peakDb, -20) << path;
  }
}

}  // namespace
