#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Which object a handle means: a slot of the engine's object table and the generation the slot
// had when the object took it. A slot's generation grows each time the slot is given back, so an
// old id never matches a newer object in the same slot, even at the same address.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names an object
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Every live object of one engine, by id. Slots are reused, last freed first.
class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  [[nodiscard]] ObjectId Add(Object* object);
  // The slot is free again; its id no longer resolves.
  void Remove(ObjectId id);
  [[nodiscard]] Object* Find(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  [[nodiscard]] std::size_t LiveCount() const { return live_; }
  // Grows whenever an object leaves or some object's activity in the hierarchy flips: what was
  // worked out from which objects stand and are active holds while it stays the same.
  [[nodiscard]] std::uint64_t changes() const { return changes_; }
  void NoteActivityChange() { ++changes_; }

  // The table of the engine running on this thread; nullptr when none runs. Each thread has its
  // own, so engines on different threads never see each other's objects.
  [[nodiscard]] static ObjectTable* Current() { return current_; }
  static void SetCurrent(ObjectTable* table) { current_ = table; }

 private:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = kNoSlot;
  };
  std::vector<Slot> slots_;
  std::uint32_t firstFree_ = kNoSlot;
  std::size_t live_ = 0;
  std::uint64_t changes_ = 0;

  static inline thread_local ObjectTable* current_ = nullptr;
};

}  // namespace engine
