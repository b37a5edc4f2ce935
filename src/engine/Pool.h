#pragma once

#include <cstddef>

namespace engine {

// Memory for the small blocks a board makes and drops by the thousand every second (objects,
// their components, routine frames). Blocks freed on a thread wait there for the next block of
// their size instead of going back to the general allocator; each size keeps a bounded number.
// Under a sanitizer every block goes straight to the general allocator, so use after free is
// still caught.
[[nodiscard]] void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

}  // namespace engine
