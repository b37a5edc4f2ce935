#include "engine/Pool.h"

#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define CRUMBLEWAY_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMBLEWAY_POOL_OFF 1
#endif
#endif

namespace engine {

#if defined(CRUMBLEWAY_POOL_OFF)

void* PoolAllocate(std::size_t size) { return ::operator new(size); }
void PoolFree(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

constexpr std::size_t kGrain = 16;       // the general allocator's alignment, kept by every class
constexpr std::size_t kLargest = 2048;   // larger blocks are rare enough to go straight through
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kKeptBytes = 128 * 1024;  // per size: what a big cascade frees at once, with room

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  Pool() { alive = true; }
  ~Pool() {
    alive = false;
    for (FreeBlock*& head : heads_)
      while (head) ::operator delete(std::exchange(head, head->next));
  }

  void* Take(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (FreeBlock* block = heads_[c]) {
      heads_[c] = block->next;
      --counts_[c];
      return block;
    }
    return ::operator new((c + 1) * kGrain);
  }

  void Give(void* memory, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (counts_[c] * (c + 1) * kGrain >= kKeptBytes) {
      ::operator delete(memory);
      return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = heads_[c];
    heads_[c] = block;
    ++counts_[c];
  }

  // Set while this thread's pool stands: a block freed during the thread's teardown, after the
  // pool has gone, goes back to the general allocator.
  static inline thread_local bool alive = false;

 private:
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

  FreeBlock* heads_[kClasses] = {};
  std::size_t counts_[kClasses] = {};
};

Pool& ThreadPool() {
  thread_local Pool pool;
  return pool;
}

}  // namespace

void* PoolAllocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  return ThreadPool().Take(size);
}

void PoolFree(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest || !Pool::alive) {
    ::operator delete(block);
    return;
  }
  ThreadPool().Give(block, size);
}

#endif

}  // namespace engine
