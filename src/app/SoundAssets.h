#pragma once

#include <vector>

class AudioManager;

// Where each clip of the sound manager comes from: files under assets/ that tools/make_sounds.py
// writes.
struct SoundAsset {
  const char* clip;  // the AudioManager field
  const char* path;
};

[[nodiscard]] const std::vector<SoundAsset>& SoundAssets();

// Loads every clip into its field of `manager`.
void AssignSounds(AudioManager& manager);

inline constexpr const char* kTitleMusic = "audio/music_title.ogg";
inline constexpr const char* kMapMusic = "audio/music_map.ogg";
inline constexpr const char* kPlayMusic = "audio/music_play.ogg";
