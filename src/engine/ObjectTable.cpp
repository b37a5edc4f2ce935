#include "engine/ObjectTable.h"

namespace engine {

ObjectId ObjectTable::Add(Object* object) {
  std::uint32_t index = firstFree_;
  if (index == kNoSlot) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    firstFree_ = slots_[index].nextFree;
  }
  Slot& slot = slots_[index];
  slot.object = object;
  slot.nextFree = kNoSlot;
  ++live_;
  return {index, slot.generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  --live_;
  ++changes_;
  // A slot whose generation would wrap back to a used value is retired instead of reused.
  if (++slot.generation == 0) return;
  slot.nextFree = firstFree_;
  firstFree_ = id.index;
}

}  // namespace engine
