#include "audio/AudioManager.h"

#include "content/SingleInstance.h"
#include "engine/Engine.h"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() { ClaimSingleInstance(instance, this); }

void AudioManager::OnDestroy() { ReleaseSingleInstance(instance, this); }

void AudioManager::PlaySingleSound(const std::string&) {}
void AudioManager::SwapAudio() {}
void AudioManager::SwapBackAudio() {}
void AudioManager::CookieCrushAudio() {}
void AudioManager::GingerbreadExplodeAudio() {}
void AudioManager::RockCandyExplodeAudio() {}
void AudioManager::MarshmallowExplodeAudio() {}
void AudioManager::ChocolateExplodeAudio() {}
void AudioManager::CollectibleExplodeAudio() {}
void AudioManager::RainbowExplodeAudio() {}
void AudioManager::ColRowBreakerExplodeAudio() {}
void AudioManager::BombExplodeAudio() {}
void AudioManager::BombBreakerAudio() {}
void AudioManager::ColRowBreakerAudio() {}
void AudioManager::RainbowAudio() {}
void AudioManager::DropAudio() {}
