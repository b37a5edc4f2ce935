/*
 * Plays clips through SDL_mixer, as one-shots and as loops. A clip is an index into chunks_:
 * loading reads only the file's bytes, and decoding waits until DecodeAhead reaches the clip or
 * something asks for its chunk. A loop is an index into voices_, which holds either a mixer
 * channel or the clip it is waiting for. DecodeAhead has to be called repeatedly, since it is what
 * starts the waiting loops. Without an open device clips have null chunks, so playing them does
 * nothing.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/backend/sdl/AssetFile.h"

namespace engine {
namespace {

constexpr int kOneShotGroup = 1;
constexpr int kInterfaceGroup = 2;

int MixerVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

// Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A whole 16-bit mono PCM WAV file, so SDL_mixer converts it to the device format and owns the result.
std::string MonoWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string wav;
  // The header takes 44 bytes, and the RIFF size leaves out the first 8. 100 samples make 200 data
  // bytes, a RIFF size of 236 and a file of 244.
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  PutLittleEndian(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, at two bytes per mono sample: 44100 Hz gives 88200. The next two fields are
  // bytes per frame and bits per sample.
  PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  wav += "data";
  PutLittleEndian(wav, dataBytes, 4);
  for (std::int16_t sample : samples) PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  return wav;
}

}  // namespace

SdlAudio::SdlAudio(Output output) {
  if (output == Output::SILENT) {
    if (!Open("dummy")) LogWarning("sound is off: even SDL's dummy sound driver did not start");
  } else if (!Open(nullptr)) {
    // Copied before the second Open, which may overwrite SDL's error text.
    std::string why = SDL_GetError();
    if (Open("dummy"))
      LogWarning("no sound device (" + why + "); the game runs silent");
    else
      LogWarning("no sound device (" + why + ") and no dummy driver either; the game runs silent");
  }
  if (!open_) return;
  Mix_AllocateChannels(kChannels);
  const int firstEffect = kLoopChannels + kInterfaceChannels;
  // Channels run loops first, then interface, then effects. Reserving the first two ranges keeps
  // Mix_PlayChannel(-1) out of them, and as loops belong to neither group, PlayOneShot cannot cut
  // one off when it looks for the oldest sound.
  Mix_ReserveChannels(firstEffect);
  Mix_GroupChannels(kLoopChannels, firstEffect - 1, kInterfaceGroup);
  Mix_GroupChannels(firstEffect, kChannels - 1, kOneShotGroup);
}

bool SdlAudio::Open(const char* forcedDriver) {
  // Override priority makes the forced driver win over one set in the environment.
  if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // read only at start-up; later players choose again
  if (!started) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The shutdown calls may replace the error, so it is saved and put back for the constructor to
    // report.
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetError("%s", why.c_str());
    return false;
  }
  Mix_MasterVolume(MIX_MAX_VOLUME);
  subsystem_ = open_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  if (open_) Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL as a whole is shut down only when no other subsystem is still running.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

ClipId SdlAudio::Add(Mix_Chunk* chunk) {
  chunks_.push_back(chunk);
  return static_cast<ClipId>(chunks_.size() - 1);
}

// Null for an id out of range, such as the -1 of a failed load, and for a clip that has no sound.
// May decode on the spot.
Mix_Chunk* SdlAudio::ChunkOf(ClipId clip) {
  if (clip < 0 || clip >= static_cast<ClipId>(chunks_.size())) return nullptr;
  Decode(clip);
  return chunks_[clip];
}

void SdlAudio::Decode(ClipId clip) {
  auto waiting = undecoded_.find(clip);
  if (waiting == undecoded_.end()) return;
  const Undecoded& file = waiting->second;
  // SDL_RWFromConstMem reads the bytes in place, so the entry must outlive this call and is erased
  // last. It is erased after a failure too, so a bad file is tried and logged once.
  chunks_[clip] = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
  if (chunks_[clip] == nullptr)
    LogError("sound " + file.path + " (" + AssetFile(file.path) + "): cannot decode it: " + Mix_GetError() +
             "; it stays silent");
  undecoded_.erase(waiting);
}

ClipId SdlAudio::LoadClip(const std::string& path) {
  if (auto known = byPath_.find(path); known != byPath_.end()) return known->second;
  ClipId id = -1;
  if (!open_) {
    id = Add(nullptr);
  } else {
    std::string whyNot;
    std::optional<std::string> bytes = ReadFile(AssetFile(path), &whyNot);
    if (bytes) {
      id = Add(nullptr);
      undecoded_.emplace(id, Undecoded{path, std::move(*bytes)});
    } else {
      LogError("sound " + path + " (" + AssetFile(path) + "): cannot load it: " + whyNot);
    }
  }
  // Failures are remembered as -1, so asking again neither reads the file nor logs a second time.
  byPath_.emplace(path, id);
  return id;
}

void SdlAudio::DecodeAhead() {
  // Loops already asked for come first; they start as soon as their sound is there.
  for (Voice& voice : voices_) {
    if (voice.waitingFor < 0) continue;
    const ClipId clip = voice.waitingFor;
    voice.waitingFor = -1;
    // At most one clip is decoded per call. Loops whose clip is already decoded start without
    // using up that turn.
    const bool decodesNow = undecoded_.count(clip) != 0;
    voice.channel = StartOnFreeChannel(ChunkOf(clip), voice.volume);
    if (decodesNow) return;
  }
  if (!undecoded_.empty()) Decode(undecoded_.begin()->first);
}

ClipId SdlAudio::CreateClip(const std::string& name, const std::vector<std::int16_t>& samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) {
    LogError("sound " + name + ": made with " + std::to_string(samples.size()) + " samples at " +
             std::to_string(sampleRate) + " Hz, which cannot be played");
    return -1;
  }
  if (!open_) return Add(nullptr);
  std::string wav = MonoWav(samples, sampleRate);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) {
    LogError("sound " + name + ": cannot convert it for the sound device: " + Mix_GetError());
    return -1;
  }
  return Add(chunk);
}

void SdlAudio::PlayOneShot(ClipId clip, float volume, ShotKind kind) {
  Mix_Chunk* chunk = ChunkOf(clip);
  if (chunk == nullptr) return;
  // Interface sounds take their own channels first, then any free effect channel.
  const int group = kind == ShotKind::INTERFACE ? kInterfaceGroup : kOneShotGroup;
  // Mix_GroupAvailable gives -1 when the group is full, which lets Mix_PlayChannel pick any free
  // unreserved channel.
  int channel = kind == ShotKind::INTERFACE ? Mix_GroupAvailable(kInterfaceGroup) : -1;
  channel = Mix_PlayChannel(channel, chunk, 0);
  if (channel < 0) {
    // Every channel is busy: the newest sound matters more than the oldest.
    int oldest = Mix_GroupOldest(group);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    channel = Mix_PlayChannel(oldest, chunk, 0);
    if (channel < 0) return;
  }
  // The listener volume is applied once, at the start: 0.5 at listener 0.5 gives 32 of 128. Later
  // changes don't reach shots already playing, and loops don't use it.
  Mix_Volume(channel, MixerVolume(volume * listener_));
}

// Returns the channel, or -1 when the loop stays silent. The first pass wants a channel that no
// voice holds and that is quiet; the second accepts one still fading out.
int SdlAudio::StartOnFreeChannel(Mix_Chunk* chunk, float volume) {
  if (chunk == nullptr) return -1;
  int channel = -1;
  // A channel still fading out a stopped loop is taken only when no other is free.
  for (int pass = 0; pass < 2 && channel < 0; ++pass)
    for (int candidate = 0; candidate < kLoopChannels && channel < 0; ++candidate)
      if (std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.channel == candidate; }) &&
          (pass == 1 || !Mix_Playing(candidate)))
        channel = candidate;
  if (channel < 0) {
    LogWarning("more than " + std::to_string(kLoopChannels) + " looping sounds at once; this one stays silent");
    return -1;
  }
  Mix_Volume(channel, MixerVolume(volume));
  return Mix_PlayChannel(channel, chunk, -1) < 0 ? -1 : channel;
}

int SdlAudio::StartLoop(ClipId clip, float volume) {
  Voice voice;
  voice.volume = volume;
  // A long loop takes a while to decode: it starts a frame later rather than hold this one up.
  if (undecoded_.count(clip) != 0)
    voice.waitingFor = clip;
  else
    voice.channel = StartOnFreeChannel(ChunkOf(clip), volume);
  // Entries stay in place after StopLoop, so a returned index keeps meaning the same loop. One
  // comes back even if the loop is silent.
  voices_.push_back(voice);
  return static_cast<int>(voices_.size() - 1);
}

void SdlAudio::SetLoopVolume(int voice, float volume) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  // Stored even without a channel, so a waiting loop starts at the latest volume.
  voices_[voice].volume = volume;
  if (voices_[voice].channel >= 0) Mix_Volume(voices_[voice].channel, MixerVolume(volume));
}

void SdlAudio::StopLoop(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& stopped = voices_[voice];
  // Cancels a start still pending in DecodeAhead.
  stopped.waitingFor = -1;
  if (stopped.channel < 0) return;
  Mix_FadeOutChannel(stopped.channel, kLoopFadeMs);
  // Gives the channel up while it fades, so a new loop may take it and later volume changes leave
  // the fade alone.
  stopped.channel = -1;
}

void SdlAudio::SetListenerVolume(float volume) { listener_ = Clamp01(volume); }

int SdlAudio::PlayingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace engine
