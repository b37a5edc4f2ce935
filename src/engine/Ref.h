#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/ObjectTable.h"
#include "engine/Pool.h"

namespace engine {

// Base of everything that handles may point at. Taking a slot in the running engine's table is
// the whole cost: no allocation, no shared count.
class Object {
 public:
  Object() {
    if (ObjectTable* table = ObjectTable::Current()) id_ = table->Add(this);
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { MarkDead(); }

  // Objects and components come and go by the thousand on a board: their memory is pooled.
  static void* operator new(std::size_t size) { return PoolAllocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }

  [[nodiscard]] bool Alive() const {
    const ObjectTable* table = ObjectTable::Current();
    return table && table->Find(id_) == this;
  }
  // Kept after death, so a handle can still tell whether it meant this object.
  [[nodiscard]] ObjectId Id() const { return id_; }

 protected:
  // Every handle to this object reads false from now on, though the memory may stay until the
  // end of the frame.
  void MarkDead() {
    if (ObjectTable* table = ObjectTable::Current(); table && table->Find(id_) == this) table->Remove(id_);
  }

 private:
  ObjectId id_;
};

// Weak handle: tests false once the object is destroyed ("if the item still exists"). Never equal
// to a handle of a newer object, whatever address or slot that one reuses.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : id_(other.Id()) {}

  [[nodiscard]] T* Get() const {
    const ObjectTable* table = ObjectTable::Current();
    return table ? static_cast<T*>(table->Find(id_)) : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* object = Get();
    assert(object && "dead handle dereferenced");
    return object;
  }
  T& operator*() const { return *operator->(); }
  void Reset() { id_ = {}; }

  // Same object, whether or not it is still alive.
  [[nodiscard]] bool Is(const T* object) const { return object && id_.generation != 0 && object->Id() == id_; }
  // Never given an object (as opposed to one that has died since).
  [[nodiscard]] bool Empty() const { return id_.generation == 0; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }

  [[nodiscard]] ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

static_assert(sizeof(Ref<Object>) == 8 && std::is_trivially_copyable_v<Ref<Object>>,
              "a handle is an id, copied as freely as an int");

// Cast a handle down, keeping its liveness.
template <class T, class U>
[[nodiscard]] Ref<T> RefCast(const Ref<U>& ref) {
  T* cast = dynamic_cast<T*>(ref.Get());
  return cast ? Ref<T>(cast) : Ref<T>();
}

}  // namespace engine
