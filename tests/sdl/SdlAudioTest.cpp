/*
 * Checks SdlAudio by running it on SDL's dummy and disk drivers and on a driver name that does not
 * exist. The driver is chosen through SDL_AUDIODRIVER, which has to be set before the SdlAudio
 * object is built. Clips are generated by Tone or loaded from files, and results are read from the
 * count of playing channels, the logged lines or the samples the disk driver wrote. Sounds play in
 * real time, so the tests wait with SDL_Delay for them to end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

constexpr int kRate = 22050;
// The tone's peak, about a quarter of the 16-bit range: the three sounds the first test mixes add
// up to at most 2.3 times this, 18400, which still fits below 32767.
constexpr int kAmplitude = 8000;

// Makes a 441 Hz sine, which at 22050 samples a second is exactly 50 samples a wave. The samples
// nearest a crest, the 12th and 13th steps, reach 7984, so the highest sample is within 0.2% of
// kAmplitude.
std::vector<std::int16_t> Tone(double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * std::sin(2 * 3.14159265358979 * 441.0 * i / kRate)));
  return samples;
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    // Goes from the newest save to the oldest, so a name set twice ends with the value it had
    // before the first Set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogSinkForTesting([this](LogLevel, std::string_view text) { logged_.emplace_back(text); });
  }
  // The sink refers to this object's logged_, so it is removed here, while the fixture still
  // exists.
  void TearDown() override { SetLogSinkForTesting({}); }

  std::vector<std::string> logged_;
  // As a member it outlives the locals of the test body: an SdlAudio made there is destroyed
  // before the old driver setting returns.
  ScopedEnvironment environment_;
};

TEST_F(SdlAudioTest, ClipMadeFromSamplesPlaysOnceOrLoops) {
  environment_.Set("SDL_AUDIODRIVER", "dummy");
  SdlAudio audio;
  ASSERT_TRUE(audio.mixing());
  ClipId clip = audio.CreateClip("tone", Tone(0.2), kRate);
  ASSERT_GE(clip, 0);
  audio.PlayOneShot(clip, 1, ShotKind::EFFECT);
  audio.PlayOneShot(clip, 0.5f, ShotKind::EFFECT);
  int voice = audio.StartLoop(clip, 0.8f);
  EXPECT_EQ(audio.PlayingChannels(), 3) << "one-shots overlap, the loop has its own channel";
  // Twice the length of the 0.2 s tone: both one-shots are over by then, while the loop has begun
  // again.
  SDL_Delay(400);
  EXPECT_EQ(audio.PlayingChannels(), 1) << "the one-shots ended and the loop goes on";
  audio.SetLoopVolume(voice, 0.2f);
  audio.StopLoop(voice);
  // A stopped loop keeps its channel until its fade is over; the extra 100 ms leave room for the
  // mixer's timing.
  SDL_Delay(SdlAudio::kLoopFadeMs + 100);
  EXPECT_EQ(audio.PlayingChannels(), 0) << "a stopped loop fades out and ends";
  EXPECT_TRUE(logged_.empty()) << logged_.front();
}

TEST_F(SdlAudioTest, EffectsNeverTakeTheInterfaceChannels) {
  environment_.Set("SDL_AUDIODRIVER", "dummy");
  SdlAudio audio;
  ASSERT_TRUE(audio.mixing());
  ClipId clip = audio.CreateClip("tone", Tone(1.0), kRate);
  // One-shot effects get what remains once the loop and interface channels are set aside.
  const int effectChannels = SdlAudio::kChannels - SdlAudio::kLoopChannels - SdlAudio::kInterfaceChannels;
  // Five more than there are channels for. The one-second tone keeps the earlier ones sounding
  // meanwhile, so the last five have to replace some of them.
  for (int i = 0; i < effectChannels + 5; ++i) audio.PlayOneShot(clip, 1, ShotKind::EFFECT);
  EXPECT_EQ(audio.PlayingChannels(), effectChannels) << "a burst of effects replaces older effects";
  for (int i = 0; i < SdlAudio::kInterfaceChannels; ++i) audio.PlayOneShot(clip, 1, ShotKind::INTERFACE);
  EXPECT_EQ(audio.PlayingChannels(), effectChannels + SdlAudio::kInterfaceChannels);
  for (int i = 0; i < 5; ++i) audio.PlayOneShot(clip, 1, ShotKind::EFFECT);
  EXPECT_EQ(audio.PlayingChannels(), effectChannels + SdlAudio::kInterfaceChannels)
      << "effects do not cut interface sounds";
  EXPECT_TRUE(logged_.empty()) << logged_.front();
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilent) {
  environment_.Set("SDL_AUDIODRIVER", "no-such-driver");
  SdlAudio audio;
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("no sound device"), std::string::npos) << logged_[0];
  ClipId clip = audio.CreateClip("tone", Tone(0.05), kRate);
  // A clip still gets a valid id without a device, so calling code needs no separate path for
  // silence.
  EXPECT_GE(clip, 0);
  audio.PlayOneShot(clip, 1, ShotKind::EFFECT);
  // Both loads fail, yet just the first adds a line, which with the one about the device makes
  // two.
  EXPECT_EQ(audio.LoadClip("audio/missing.ogg"), -1);
  EXPECT_EQ(audio.LoadClip("audio/missing.ogg"), -1);
  EXPECT_EQ(logged_.size(), 2u) << "a missing sound file is reported once";
}

// Decoding a long file holds up a frame, so a loaded clip is only read; it is decoded when first
// played, or one clip at a time by DecodeAhead, which also starts the loops that waited for theirs.
TEST_F(SdlAudioTest, ClipsAreDecodedWhenFirstNeeded) {
  environment_.Set("SDL_AUDIODRIVER", "dummy");
  std::filesystem::path folder = testing_support::MakeTempFolder("crumbleway-sdl-decode");
  const std::string noSound = (folder / "not_a_sound.wav").string();
  std::ofstream(noSound) << "just some text";
  SdlAudio audio;
  ASSERT_TRUE(audio.mixing());
  const ClipId loop = audio.LoadClip(std::string(CRUMBLEWAY_ASSET_DIR) + "/audio/music_title.ogg");
  const ClipId broken = audio.LoadClip(noSound);
  ASSERT_GE(loop, 0);
  ASSERT_GE(broken, 0) << "a file that can be read loads; what is in it is seen when it is decoded";
  EXPECT_TRUE(logged_.empty());

  const int voice = audio.StartLoop(loop, 1);
  EXPECT_EQ(audio.PlayingChannels(), 0) << "the loop waits for its sound";
  // One clip is decoded per call, and it has to be the music the loop waits for, or the count
  // would stay at 0.
  audio.DecodeAhead();
  EXPECT_EQ(audio.PlayingChannels(), 1) << "and starts once it is decoded";
  // The first play tries to decode the file, fails and logs it; the second must neither play nor
  // log again.
  audio.PlayOneShot(broken, 1, ShotKind::EFFECT);
  audio.PlayOneShot(broken, 1, ShotKind::EFFECT);
  EXPECT_EQ(audio.PlayingChannels(), 1) << "a file that is no sound plays nothing";
  ASSERT_EQ(logged_.size(), 1u) << "and is told once";
  EXPECT_NE(logged_[0].find("not_a_sound.wav"), std::string::npos) << logged_[0];
  // A clip that failed to decode no longer counts as waiting, so code that calls DecodeAhead for
  // as long as this is true comes to an end.
  EXPECT_FALSE(audio.HasUndecoded());
  audio.StopLoop(voice);
}

// SDL's disk driver writes what the mixer sends to the device, in real time. The listener volume
// scales one-shots only: music keeps its volume when the sound switch is off.
TEST_F(SdlAudioTest, OutputCarriesTheClipAtItsVolume) {
  std::filesystem::path folder = testing_support::MakeTempFolder("crumbleway-sdl-audio");
  struct Case {
    float volume, listener;
    bool loop;
  };
  for (Case c : {Case{1, 1, false}, Case{0.5f, 1, false}, Case{1, 0.25f, false}, Case{0.5f, 0, true}}) {
    std::string file = (folder / "out.raw").string();
    // Without this, samples recorded by the previous case could be taken for this one's.
    std::filesystem::remove(file);
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "disk");
    environment.Set("SDL_DISKAUDIOFILE", file);
    {
      // The enclosing block destroys the audio object before the recording is read.
      SdlAudio audio;
      ASSERT_TRUE(audio.mixing());
      audio.SetListenerVolume(c.listener);
      ClipId clip = audio.CreateClip("tone", Tone(0.15), kRate);
      if (c.loop)
        audio.StartLoop(clip, c.volume);
      else
        audio.PlayOneShot(clip, c.volume, ShotKind::EFFECT);
      SDL_Delay(300);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4000u);
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      // Joins two bytes, low byte first: 0x40 and 0x1f give 0x1f40, which is 8000. The casts to
      // uint8_t keep a negative char from filling the high byte with sign bits.
      auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // A one-shot at volume 1 with listener 0.25 should peak at 2000, give or take 160. The loop at
    // 0.5 should reach 4000 although its listener volume is 0.
    double want = kAmplitude * c.volume * (c.loop ? 1 : c.listener);
    EXPECT_NEAR(peak, want, want * 0.08) << "volume " << c.volume << ", listener " << c.listener << ", loop " << c.loop;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine
