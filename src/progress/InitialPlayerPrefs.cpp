/*
 * Stores 1 for each of the two sound switches whose key is absent; a stored 0 counts as present
 * and stays.
 */
#include "progress/InitialPlayerPrefs.h"

#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

void InitialPlayerPrefs::Awake() {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  bool added = false;
  for (const std::string* key : {&Configure::music_on, &Configure::sound_on}) {
    if (prefs.HasKey(*key)) continue;
    prefs.SetInt(*key, 1);
    added = true;
  }
  if (added) prefs.Save();
}
