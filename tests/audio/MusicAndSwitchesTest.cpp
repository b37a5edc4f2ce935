#include <memory>
#include <string>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "app/SoundAssets.h"
#include "audio/BackgroundMusic.h"
#include "audio/MusicButton.h"
#include "audio/SoundButton.h"
#include "audio/SpriteSwapper.h"
#include "engine/Audio.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class MusicAndSwitches : public GameFixture {
 protected:
  // The app started again on the same data folder.
  void Relaunch() {
    player.reset();
    Restart();
    player = std::make_unique<HeadlessPlayer>(*engine, *backend);
    ASSERT_TRUE(EnsureAppObjects());
  }
  engine::AudioSource& Music() { return *BackgroundMusic::Instance->source(); }
  [[nodiscard]] float MusicVolume() const { return backend->recordedAudio().loopVolumes.back(); }
  // What a switch changes at once: the music's volume as a share of its full volume, or the
  // listener volume.
  [[nodiscard]] float Applied(bool music) const {
    return music ? MusicVolume() / BackgroundMusic::MAX_VOLUME : engine::AudioListener::volume();
  }
};

TEST_F(MusicAndSwitches, MusicPlaysAtTheMusicSwitchsVolume) {
  for (int musicOn : {1, 0}) {
    SCOPED_TRACE(musicOn);
    engine->prefs().SetInt("music_on", musicOn);
    BackgroundMusic::Create(kTitleMusic);
    Frame();
    ASSERT_FALSE(backend->recordedAudio().loops.empty());
    EXPECT_EQ(backend->recordedAudio().loops.back(), kTitleMusic);
    EXPECT_EQ(MusicVolume(), musicOn ? 0.5f : 0.0f);
    engine->Destroy(BackgroundMusic::Instance->gameObject());
    Frame();
    EXPECT_EQ(BackgroundMusic::Instance, nullptr);
    EXPECT_EQ(backend->recordedAudio().loops.back(), "") << "the loop stops with its screen";
  }
}

// Fades run on the app's clock, so they finish while the game stands still.
TEST_F(MusicAndSwitches, FadesTakeASecondOfUnscaledTime) {
  BackgroundMusic* music = BackgroundMusic::Create(kPlayMusic);
  Frame();
  engine->SetTimeScale(0);
  music->FadeOut();
  EXPECT_EQ(MusicVolume(), 0.5f);
  Frames(32, 1.0 / 64);
  EXPECT_NEAR(MusicVolume(), 0.25f, 0.01f);
  Frames(33, 1.0 / 64);
  EXPECT_EQ(MusicVolume(), 0.0f);
  music->FadeIn();
  Frames(65, 1.0 / 64);
  EXPECT_EQ(MusicVolume(), 0.5f);

  // With the music switched off a fade does nothing, and switching off mid-fade wins.
  music->FadeOut();
  Frames(16, 1.0 / 64);
  engine->prefs().SetInt("music_on", 0);
  Music().SetVolume(0);
  Frames(65, 1.0 / 64);
  EXPECT_EQ(MusicVolume(), 0.0f);
  music->FadeIn();
  Frames(65, 1.0 / 64);
  EXPECT_EQ(MusicVolume(), 0.0f);
}

// From the title to the map the music cross-fades: the title's tune fades out under the map's as
// it fades in, with no moment of silence between them, and then the title's stops. With the
// music switched off neither is heard at any moment. A screen bringing the tune already playing
// lets it play on.
TEST_F(MusicAndSwitches, MusicCrossFadesFromScreenToScreen) {
  for (const int musicOn : {1, 0}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    Relaunch();
    RegisterScreens();
    engine->prefs().SetInt("music_on", musicOn);
    engine->LoadScreen(kTitleScreen);
    Frames(64);
    const engine::HeadlessAudio& audio = backend->recordedAudio();
    ASSERT_EQ(audio.loops.size(), 1u);
    ASSERT_EQ(audio.loops[0], kTitleMusic);
    engine->LoadScreen(kMapScreen);
    bool both = false;
    float lastTitle = audio.loopVolumes[0];
    for (int frame = 0; frame < 96; ++frame) {
      Frame();
      // The map's tune starts with the map's first frame.
      ASSERT_LE(audio.loops.size(), 2u) << "frame " << frame;
      const bool titleOn = !audio.loops[0].empty();
      const float title = titleOn ? audio.loopVolumes[0] : 0;
      const float map = audio.loops.size() == 2 ? audio.loopVolumes[1] : 0;
      if (musicOn) {
        EXPECT_GT(title + map, 0.3f) << "a gap in the music at frame " << frame;
        EXPECT_LE(title, lastTitle) << "frame " << frame;
        both |= title > 0 && map > 0 && map < BackgroundMusic::MAX_VOLUME;
      } else {
        EXPECT_EQ(title + map, 0.0f) << "frame " << frame;
      }
      lastTitle = title;
    }
    ASSERT_EQ(audio.loops.size(), 2u);
    EXPECT_EQ(audio.loops[1], kMapMusic);
    EXPECT_EQ(audio.loops[0], "") << "the title's tune has stopped";
    EXPECT_EQ(audio.loopVolumes[1], musicOn ? BackgroundMusic::MAX_VOLUME : 0.0f);
    EXPECT_EQ(both, musicOn == 1) << "the two tunes overlap while one fades into the other";
    ASSERT_NE(BackgroundMusic::Instance, nullptr);
    EXPECT_EQ(engine->Find("BackgroundMusic"), BackgroundMusic::Instance->gameObject());

    engine->LoadScreen(kMapScreen);
    Frames(96);
    EXPECT_EQ(audio.loops.size(), 2u) << "the map's tune plays on into the map again";
    EXPECT_EQ(audio.loops[1], kMapMusic);
  }
}

// A tap flips the setting, applies it at once, stores it and swaps the picture; the stored value
// is what the next run starts from; a second tap brings everything back.
TEST_F(MusicAndSwitches, TwoTapsReturnASwitchToItsFirstStateAndEachTapIsKept) {
  struct Case {
    const char* key;
    bool music;
    int stored;  // before the first tap; -1: never set
  };
  for (Case c : {Case{"sound_on", false, -1}, Case{"sound_on", false, 0}, Case{"music_on", true, -1},
                 Case{"music_on", true, 0}}) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.stored));
    engine->prefs().DeleteAll();
    if (c.stored >= 0) engine->prefs().SetInt(c.key, c.stored);
    engine->prefs().Save();
    const bool firstOn = c.stored != 0;
    const char* name = c.music ? "MusicButton" : "SoundButton";
    const std::string onSprite = c.music ? "sprites/ui_music_on.svg" : "sprites/ui_sound_on.svg";
    const std::string offSprite = c.music ? "sprites/ui_music_off.svg" : "sprites/ui_sound_off.svg";

    auto expectShowing = [&](bool on) {
      engine::GameObject* button = engine->Find(name);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->GetComponent<engine::Image>()->sprite, on ? onSprite : offSprite);
      EXPECT_EQ(button->GetComponent<SpriteSwapper>()->IsEnabled(), on);
      const bool switchOn =
          c.music ? button->GetComponent<MusicButton>()->on() : button->GetComponent<SoundButton>()->on();
      EXPECT_EQ(switchOn, on);
    };
    auto build = [&] {
      engine::GameObject* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      BackgroundMusic::Create(kPlayMusic);
      if (c.music)
        MusicButton::Create(canvas);
      else
        SoundButton::Create(canvas);
      Frame();
    };

    Relaunch();
    build();
    expectShowing(firstOn);
    ASSERT_TRUE(Tap(name));
    expectShowing(!firstOn);
    EXPECT_EQ(engine->prefs().GetInt(c.key, -1), firstOn ? 0 : 1);
    EXPECT_EQ(Applied(c.music), firstOn ? 0.0f : 1.0f);

    Relaunch();
    build();
    expectShowing(!firstOn);
    ASSERT_TRUE(Tap(name));
    expectShowing(firstOn);
    EXPECT_EQ(engine->prefs().GetInt(c.key, -1), firstOn ? 1 : 0);
    EXPECT_EQ(Applied(c.music), firstOn ? 1.0f : 0.0f);
  }
}

}  // namespace
}  // namespace testing_support
