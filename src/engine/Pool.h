#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Memory for the small blocks a board makes and drops by the thousand every second (objects,
// their components, routine frames). Blocks freed on a thread wait there for the next block of
// their size instead of going back to the general allocator; each size keeps a bounded number.
// Under a sanitizer every block goes straight to the general allocator, so use after free is
// still caught.
[[nodiscard]] void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

// The same memory for a standard container or std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { PoolFree(block, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

// A vector whose storage comes from the pool: the child and component lists of objects.
template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
