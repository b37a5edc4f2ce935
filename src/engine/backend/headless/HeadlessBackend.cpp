/*
 * Keeps sound, input and drawing as in-memory records instead of performing them. Clip ids and
 * voice numbers are indexes into vectors that this code only appends to, so they stay valid.
 * Pushed events wait in a queue until polled, and a presented list is reduced to counts, sprite
 * names and sizes.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace engine {

ClipId HeadlessAudio::LoadClip(const std::string& path) {
  clips_.push_back(path);
  return static_cast<ClipId>(clips_.size() - 1);
}

ClipId HeadlessAudio::CreateClip(const std::string& name, const std::vector<std::int16_t>&, int) {
  clips_.push_back(name);
  return static_cast<ClipId>(clips_.size() - 1);
}

void HeadlessAudio::PlayOneShot(ClipId clip, float, ShotKind kind) {
  if (clip < 0 || clip >= static_cast<ClipId>(clips_.size())) return;
  played.push_back({clips_[clip], Engine::Exists() ? Engine::Get().time() : 0, kind});
}

int HeadlessAudio::StartLoop(ClipId clip, float volume) {
  // An unknown clip still takes a voice, with an empty name, which keeps both vectors in step.
  loops.push_back(clip >= 0 && clip < static_cast<ClipId>(clips_.size()) ? clips_[clip] : std::string());
  loopVolumes.push_back(volume);
  return static_cast<int>(loops.size() - 1);
}

void HeadlessAudio::SetLoopVolume(int voice, float volume) {
  if (voice >= 0 && voice < static_cast<int>(loopVolumes.size())) loopVolumes[voice] = volume;
}

void HeadlessAudio::StopLoop(int voice) {
  // Erasing the entry instead would shift the later voices' numbers.
  if (voice >= 0 && voice < static_cast<int>(loops.size())) loops[voice].clear();
}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void HeadlessBackend::Present(const DrawList& list) {
  ++presents;
  lastFrameCommands = list.commands.size();
  lastFrameSprites.clear();
  for (const DrawCommand& command : list.commands) {
    if (command.kind != DrawCommand::Kind::SPRITE) continue;
    lastFrameSprites.push_back(command.sprite);
    // Kept across frames, width and height apart: 40 x -10, then 20 x 30, gives 40 x 30.
    Vec2& largest = largestDrawn[command.sprite];
    largest = {std::max(largest.x, std::fabs(command.size.x)), std::max(largest.y, std::fabs(command.size.y))};
  }
}

}  // namespace engine
