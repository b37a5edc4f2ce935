/*
 * Turns requests for named sounds into one-shot playback and drops those that would pile up. One
 * table ties each clip's name to its field, its rate limit if it has one, and the channel group it
 * plays on; lookup by name, the name list and the choice of source all read it. A request meets
 * the per-effect limit first, then the sound preference and clip validity, then the voice caps,
 * and a refusal at any of them drops the sound instead of queuing it. The caps are reckoned from
 * start times and clip lengths on the unscaled clock, never by asking a source what it is playing.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SingleInstance.h"

namespace {

using Clip = engine::AudioClip AudioManager::*;
using Limit = RateLimit AudioManager::*;

// Clip and limit are pointers to members, not to objects, so one static table serves any
// AudioManager; they mean something only when applied with this->*.
struct ClipSlot {
  const char* name;
  Clip clip;
  Limit limit;     // null: held only by the voice cap
  bool interface;  // plays on the channels kept for the interface
};

// A clip field left out of this table cannot be found by name, and when played directly it counts
// as a board effect. The row order is also the order of ClipNames.
const std::vector<ClipSlot>& Slots() {
  using A = AudioManager;
  static const std::vector<ClipSlot> slots = {
      {"swap", &A::swap, nullptr, false},
      {"swapBack", &A::swapBack, nullptr, false},
      {"cookieCrush", &A::cookieCrush, &A::playingCookieCrush, false},
      {"bomb", &A::bomb, &A::playingBomb, false},
      {"bombExplode", &A::bombExplode, &A::playingBombExplode, false},
      {"colRowBreaker", &A::colRowBreaker, &A::playingColRowBreaker, false},
      {"colRowBreakerExplode", &A::colRowBreakerExplode, &A::playingColRowBreakerExplode, false},
      {"rainbow", &A::rainbow, &A::playingRainbow, false},
      {"rainbowExplode", &A::rainbowExplode, &A::playingRainbowExplode, false},
      {"drop", &A::drop, &A::playingDrop, false},
      {"waffleExplode", &A::waffleExplode, &A::playingWaffleExplode, false},
      {"cageExplode", &A::cageExplode, &A::playingCageExplode, false},
      {"marshmallowExplode", &A::marshmallowExplode, &A::playingMarshmallowExplode, false},
      {"chocolateExplode", &A::chocolateExplode, &A::playingChocolateExplode, false},
      {"rockCandyExplode", &A::rockCandyExplode, &A::playingRockCandyExplode, false},
      {"gingerbreadExplode", &A::gingerbreadExplode, nullptr, false},
      {"gingerbread", &A::gingerbread, nullptr, false},
      {"collectibleExplode", &A::collectibleExplode, nullptr, false},
      {"collectTarget", &A::collectTarget, nullptr, false},
      {"buttonClick", &A::buttonClick, nullptr, true},
      {"coinPay", &A::coinPay, nullptr, true},
      {"coinAdd", &A::coinAdd, nullptr, true},
      {"UIPopupLevelSkipped", &A::UIPopupLevelSkipped, nullptr, true},
      {"UIPopupTarget", &A::UIPopupTarget, nullptr, true},
      {"UIPopupCompleted", &A::UIPopupCompleted, nullptr, true},
      {"UIPopupWin", &A::UIPopupWin, nullptr, true},
      {"UIPopupLose", &A::UIPopupLose, nullptr, true},
      {"UIPopupNoMatches", &A::UIPopupNoMatches, nullptr, true},
      {"singleBooster", &A::singleBooster, nullptr, false},
      {"rowBooster", &A::rowBooster, nullptr, false},
      {"columnBooster", &A::columnBooster, nullptr, false},
      {"rainbowBooster", &A::rainbowBooster, nullptr, false},
      {"ovenBooster", &A::ovenBooster, nullptr, false},
      {"amazing", &A::amazing, nullptr, true},
      {"exellent", &A::exellent, nullptr, true},
      {"great", &A::great, nullptr, true},
      {"star1", &A::star1, nullptr, true},
      {"star2", &A::star2, nullptr, true},
      {"star3", &A::star3, nullptr, true},
  };
  return slots;
}

// The match is exact and case-sensitive. The returned pointer stays good because the table is
// static and never changes.
const ClipSlot* SlotNamed(std::string_view name) {
  for (const ClipSlot& slot : Slots())
    if (name == slot.name) return &slot;
  return nullptr;
}

// Clips we cannot measure are treated as long, which only ever holds back more voices.
constexpr double kUnknownLength = 1.0;

// Goes from the last byte to the first, so the last ends up highest: 44 AC 00 00 gives 0x0000AC44,
// or 44100. The cast keeps a byte such as AC from being sign-extended over the higher bits where
// char is signed. A count above 4 would shift bytes out of the result.
std::uint32_t ReadLittleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

// The playing time of a PCM WAV file, from its header alone; 0 when the file is not one.
double ReadWavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
  // Stays 0 until a "fmt " chunk is read, so a data chunk that comes first yields 0 instead of a
  // division by zero.
  std::uint32_t bytesPerSecond = 0;
  char header[8];
  while (in.read(header, 8)) {
    const std::string id(header, 4);
    const std::uint32_t size = ReadLittleEndian(header + 4, 4);
    // The data chunk's size over the byte rate gives the length: 88200 bytes at 176400 bytes per
    // second is 0.5 s. The samples themselves are never read.
    if (id == "data") return bytesPerSecond ? static_cast<double>(size) / bytesPerSecond : 0;
    if (id == "fmt " && size >= 16) {
      char format[16];
      if (!in.read(format, 16)) return 0;
      bytesPerSecond = ReadLittleEndian(format + 8, 4);
      // RIFF chunks are padded to an even length, and 16 bytes are already consumed: a size of 18
      // skips 2 more, a size of 17 skips 1 and the pad byte.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

// A bot starts an engine per game, and each would open the same files again: the answer is kept
// per thread while the file's size and time stay as they were, which one look tells.
double WavSeconds(const std::string& path) {
  struct Known {
    engine::FileStamp stamp;
    double seconds = 0;
  };
  thread_local std::unordered_map<std::string, Known> known;
  // Taken before the file is read: if the file changes in between, the older stamp is stored, and
  // the next call sees a mismatch and measures again.
  const std::optional<engine::FileStamp> stamp = engine::StampOf(path);
  // Without a stamp there is nothing to check a kept answer against, so the result is not
  // remembered.
  if (!stamp) return ReadWavSeconds(path);
  if (const auto it = known.find(path); it != known.end() && it->second.stamp == *stamp) return it->second.seconds;
  const double seconds = ReadWavSeconds(path);
  known[path] = Known{*stamp, seconds};
  return seconds;
}

// A preference never stored counts as on, and a value other than 1 counts as off. It is read on
// each request, so a switch takes effect from the next sound.
[[nodiscard]] bool SoundOn() { return engine::Engine::Get().prefs().GetInt(Configure::sound_on, 1) == 1; }

}  // namespace

void AudioManager::Awake() {
  instance.Claim(this, InstanceScope::APP);
  // A component that did not get the instance adds no sources; both pointers stay null, which
  // PlaySingleSound tolerates.
  if (instance != this) return;
  efxSource = gameObject()->AddComponent<engine::AudioSource>();
  uiSource = gameObject()->AddComponent<engine::AudioSource>();
  uiSource->shotKind = engine::ShotKind::INTERFACE;
  // Each clip peaks at -3 dBFS; at half volume the three board voices that may sound together
  // stay under full scale.
  efxSource->SetVolume(kEffectsVolume);
  uiSource->SetVolume(kEffectsVolume);
}


// The pointer leads into this manager's own field, so it must not outlive the manager.
engine::AudioClip* AudioManager::ClipField(const std::string& name) {
  const ClipSlot* slot = SlotNamed(name);
  return slot ? &(this->*slot->clip) : nullptr;
}

const std::vector<std::string>& AudioManager::ClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const ClipSlot& slot : Slots()) out.emplace_back(slot.name);
    return out;
  }();
  return names;
}

// The initial lastStart lies so far in the past that the first request is let through. After a
// start at 10.0, the effect is held back until about 10.3.
bool AudioManager::IsPlaying(const RateLimit& limit) const {
  return engine::Engine::Get().unscaledTime() - limit.lastStart < delay;
}

void AudioManager::PlaySingleSound(const engine::AudioClip& clip) {
  // Must come before AdmitVoice, which records a voice when it agrees: muted or invalid clips
  // would otherwise use up the caps.
  if (!SoundOn() || !clip.valid()) return;
  bool interface = false;
  // The clip is recognised by id, not by address, so a copy finds its channel too. If several rows
  // shared an id, the last would decide.
  for (const ClipSlot& slot : Slots())
    if ((this->*slot.clip).id == clip.id) interface = slot.interface;
  if (!AdmitVoice(clip, interface, engine::Engine::Get().unscaledTime())) return;
  engine::AudioSource* source = interface ? uiSource : efxSource;
  if (source) source->PlayOneShot(clip);
}

void AudioManager::PlaySingleSound(std::string_view clipName) {
  const ClipSlot* slot = SlotNamed(clipName);
  if (!slot) {
    engine::LogError("sound " + std::string(clipName) + ": no such clip; nothing plays");
    return;
  }
  // Goes through the same RateLimit as the named method, so "bomb" played by name and
  // BombBreakerAudio hold each other back.
  if (slot->limit)
    Limited(this->*slot->limit, this->*slot->clip);
  else
    PlaySingleSound(this->*slot->clip);
}

void AudioManager::Limited(RateLimit& limit, const engine::AudioClip& clip) {
  if (IsPlaying(limit)) return;
  // The limit holds whether or not sound is on, as a burst would with sound on.
  limit.lastStart = engine::Engine::Get().unscaledTime();
  PlaySingleSound(clip);
}

// Not a pure query: true means the voice has been counted, so the caller should go on to play it.
// A refusal adds nothing to either list.
bool AudioManager::AdmitVoice(const engine::AudioClip& clip, bool interface, double now) {
  std::vector<double>& starts = voiceStarts_[clip.id];
  const double length = LengthOf(clip);
  // Finished voices go before counting: a 0.5 s clip started at 1.0 no longer counts at 1.5.
  starts.erase(std::remove_if(starts.begin(), starts.end(), [&](double start) { return start + length <= now; }),
               starts.end());
  if (static_cast<int>(starts.size()) >= kMaxVoices) return false;
  // With a voice started at 2.00, a request at 2.03 is refused and one at 2.06 passes.
  for (double start : starts)
    if (now - start < kVoiceGap) return false;
  if (!interface) {
    // This list mixes clips of different lengths, so it stores end times, where the per-clip list
    // can store starts.
    boardVoiceEnds_.erase(
        std::remove_if(boardVoiceEnds_.begin(), boardVoiceEnds_.end(), [&](double end) { return end <= now; }),
        boardVoiceEnds_.end());
    if (static_cast<int>(boardVoiceEnds_.size()) >= kMaxBoardVoices) return false;
    boardVoiceEnds_.push_back(now + length);
  }
  // Recorded only after every check has passed, for interface and board voices alike.
  starts.push_back(now);
  return true;
}

// Measured once per clip id for this manager's lifetime. The fallback length is stored too, so an
// unreadable file is not tried again on each play.
double AudioManager::LengthOf(const engine::AudioClip& clip) {
  auto known = lengths_.find(clip.id);
  if (known != lengths_.end()) return known->second;
  double seconds = WavSeconds(engine::Engine::Get().AssetPath(clip.name));
  if (seconds <= 0) seconds = kUnknownLength;
  lengths_.emplace(clip.id, seconds);
  return seconds;
}

// Whether a method below calls Limited or PlaySingleSound matches the table's limit column; change
// both together, or a clip would behave differently by name and by method.
void AudioManager::SwapAudio() { PlaySingleSound(swap); }
void AudioManager::SwapBackAudio() { PlaySingleSound(swapBack); }
void AudioManager::CookieCrushAudio() { Limited(playingCookieCrush, cookieCrush); }
void AudioManager::BombBreakerAudio() { Limited(playingBomb, bomb); }
void AudioManager::BombExplodeAudio() { Limited(playingBombExplode, bombExplode); }
void AudioManager::ColRowBreakerAudio() { Limited(playingColRowBreaker, colRowBreaker); }
void AudioManager::ColRowBreakerExplodeAudio() { Limited(playingColRowBreakerExplode, colRowBreakerExplode); }
void AudioManager::RainbowAudio() { Limited(playingRainbow, rainbow); }
void AudioManager::RainbowExplodeAudio() { Limited(playingRainbowExplode, rainbowExplode); }
void AudioManager::DropAudio() { Limited(playingDrop, drop); }
void AudioManager::WaffleExplodeAudio() { Limited(playingWaffleExplode, waffleExplode); }
void AudioManager::CageExplodeAudio() { Limited(playingCageExplode, cageExplode); }
void AudioManager::MarshmallowExplodeAudio() { Limited(playingMarshmallowExplode, marshmallowExplode); }
void AudioManager::ChocolateExplodeAudio() { Limited(playingChocolateExplode, chocolateExplode); }
void AudioManager::RockCandyExplodeAudio() { Limited(playingRockCandyExplode, rockCandyExplode); }
void AudioManager::GingerbreadExplodeAudio() { PlaySingleSound(gingerbreadExplode); }
void AudioManager::GingerbreadAudio() { PlaySingleSound(gingerbread); }
void AudioManager::CollectibleExplodeAudio() { PlaySingleSound(collectibleExplode); }
void AudioManager::CollectTargetAudio() { PlaySingleSound(collectTarget); }
// Nothing here picks the interface channels; PlaySingleSound finds that flag in the table.
void AudioManager::ButtonClickAudio() { PlaySingleSound(buttonClick); }
void AudioManager::CoinPayAudio() { PlaySingleSound(coinPay); }
void AudioManager::CoinAddAudio() { PlaySingleSound(coinAdd); }
void AudioManager::PopupLevelSkippedAudio() { PlaySingleSound(UIPopupLevelSkipped); }
void AudioManager::PopupTargetAudio() { PlaySingleSound(UIPopupTarget); }
void AudioManager::PopupCompletedAudio() { PlaySingleSound(UIPopupCompleted); }
void AudioManager::PopupWinAudio() { PlaySingleSound(UIPopupWin); }
void AudioManager::PopupLoseAudio() { PlaySingleSound(UIPopupLose); }
void AudioManager::PopupNoMatchesAudio() { PlaySingleSound(UIPopupNoMatches); }
// The five boosters are board effects in the table, so they can be refused while three board
// voices are running.
void AudioManager::SingleBoosterAudio() { PlaySingleSound(singleBooster); }
void AudioManager::RowBoosterAudio() { PlaySingleSound(rowBooster); }
void AudioManager::ColumnBoosterAudio() { PlaySingleSound(columnBooster); }
void AudioManager::RainbowBoosterAudio() { PlaySingleSound(rainbowBooster); }
void AudioManager::OvenBoosterAudio() { PlaySingleSound(ovenBooster); }
// From here on the clips are flagged as interface, so a full board does not hold them back, though
// the two-voice cap per clip still applies.
void AudioManager::amazingAudio() { PlaySingleSound(amazing); }
void AudioManager::exellentAudio() { PlaySingleSound(exellent); }
void AudioManager::greatAudio() { PlaySingleSound(great); }
void AudioManager::Star1Audio() { PlaySingleSound(star1); }
void AudioManager::Star2Audio() { PlaySingleSound(star2); }
void AudioManager::Star3Audio() { PlaySingleSound(star3); }
