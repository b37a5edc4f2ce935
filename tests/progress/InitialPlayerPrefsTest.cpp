/*
 * Adds InitialPlayerPrefs to a store holding either, both or neither of the music and sound
 * switches. Missing ones must become 1, while a stored 0 stays 0, so a player's choice to turn
 * sound off survives a restart.
 */
#include <gtest/gtest.h>

#include "content/Configure.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "progress/InitialPlayerPrefs.h"
#include "support/EngineFixture.h"

namespace testing_support {
namespace {

using InitialPlayerPrefsTest = EngineFixture;

// Neither switch value is -1, so it can also serve as the fallback of GetInt: a key still absent
// after the restart shows up as a mismatch.
constexpr int kMissing = -1;

TEST_F(InitialPlayerPrefsTest, SwitchesOnlyWhatIsMissingAndKeepsItAcrossARestart) {
  struct Case {
    int music, sound;  // before; kMissing for no key
    int musicAfter, soundAfter;
  };
  const Case cases[] = {
      {kMissing, kMissing, 1, 1}, {0, kMissing, 0, 1}, {kMissing, 0, 1, 0}, {0, 0, 0, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    engine::Prefs& prefs = engine->prefs();
    prefs.DeleteAll();
    if (c.music != kMissing) prefs.SetInt(Configure::music_on, c.music);
    if (c.sound != kMissing) prefs.SetInt(Configure::sound_on, c.sound);
    prefs.SetFloat(Configure::stringTimer, 12.5f);
    ASSERT_TRUE(prefs.Save());

    // The test does not save after this, so the new values must reach the store without its help.
    engine::GameObject::Create("InitialPlayerPrefs")->AddComponent<InitialPlayerPrefs>();
    Restart();
    const engine::Prefs& kept = engine->prefs();
    EXPECT_EQ(kept.GetInt(Configure::music_on, kMissing), c.musicAfter);
    EXPECT_EQ(kept.GetInt(Configure::sound_on, kMissing), c.soundAfter);
    EXPECT_EQ(kept.GetFloat(Configure::stringTimer), 12.5f) << "nothing else changes";
    EXPECT_FALSE(kept.HasKey(Configure::stringLife));
  }
}

}  // namespace
}  // namespace testing_support
