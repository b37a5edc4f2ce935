/*
 * Checks what AudioSource and AudioListener make the headless backend record. One-shot sounds land
 * in a list of played clips with the game time of each call, while looping music takes numbered
 * loop slots with a name and a volume. The tests step the game clock with Frame and then read the
 * record, so the order of calls and frames decides the expected values.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Gives every name the same samples, so that the name alone tells two clips apart here.
AudioClip Tone(const std::string& name) { return AudioClip::FromSamples(name, std::vector<std::int16_t>(64, 1000), 22050); }

class AudioSources : public EngineFixture {};

TEST_F(AudioSources, OneShotsOverlapAndAreRecordedInOrder) {
  GameObject* manager = GameObject::Create("AudioManager");
  DontDestroyOnLoad(manager);
  auto* effects = manager->AddComponent<AudioSource>();
  AudioClip pop = Tone("pop"), ding = Tone("ding");
  Frame(0.25);
  effects->PlayOneShot(pop);
  effects->PlayOneShot(ding);  // does not cut the first
  Frame(0.25);
  effects->PlayOneShot(pop, 0.5f);

  const auto& played = backend->recordedAudio().played;
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].clip, "pop");
  EXPECT_EQ(played[1].clip, "ding");
  EXPECT_EQ(played[2].clip, "pop");
  // The time is the clock at the call: 0.25 after one frame for the first two, 0.25 + 0.25 = 0.5
  // for the third. Quarters are exact in binary, so plain equality holds.
  EXPECT_EQ(played[0].time, 0.25);
  EXPECT_EQ(played[1].time, 0.25);
  EXPECT_EQ(played[2].time, 0.5);
  EXPECT_TRUE(backend->recordedAudio().loops.empty());

  // Clips are made once per path or name.
  EXPECT_EQ(Tone("pop").id, pop.id);
  EXPECT_NE(ding.id, pop.id);
  EXPECT_EQ(AudioClip::Load("audio/click.wav").id, AudioClip::Load("audio/click.wav").id);
}

TEST_F(AudioSources, MusicLoopsAtItsVolumeUntilStoppedOrHidden) {
  GameObject* object = GameObject::Create("BackgroundMusic");
  auto* music = object->AddComponent<AudioSource>();
  music->clip = Tone("theme");
  music->loop = true;
  music->playOnAwake = true;
  music->SetVolume(0.5f);
  HeadlessAudio& audio = backend->recordedAudio();
  EXPECT_TRUE(audio.loops.empty());  // it starts with its first frame
  Frame(0.25);
  ASSERT_EQ(audio.loops.size(), 1u);
  EXPECT_EQ(audio.loops[0], "theme");
  EXPECT_EQ(audio.loopVolumes[0], 0.5f);
  EXPECT_TRUE(music->isPlaying());

  music->SetVolume(0.25f);
  EXPECT_EQ(audio.loopVolumes[0], 0.25f);
  object->SetActive(false);
  EXPECT_EQ(audio.loops[0], "");
  EXPECT_FALSE(music->isPlaying());
  object->SetActive(true);
  // A stopped loop keeps its slot, so starting again adds a second one; no frame is needed in
  // between.
  ASSERT_EQ(audio.loops.size(), 2u);
  EXPECT_EQ(audio.loops[1], "theme");
  EXPECT_EQ(audio.loopVolumes[1], 0.25f);
  music->Stop();
  EXPECT_EQ(audio.loops[1], "");
  EXPECT_TRUE(audio.played.empty());

  AudioListener::SetVolume(0.3f);
  EXPECT_EQ(audio.listenerVolume, 0.3f);
  EXPECT_EQ(AudioListener::volume(), 0.3f);
  Restart();  // a new run starts at full volume
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
