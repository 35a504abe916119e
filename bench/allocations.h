#pragma once
// Counts the blocks operator new hands out in this program. It replaces the global operator
// new, so exactly one file of a program includes it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> newBlocks{0};
// Blocks allocated by operator new so far, on every thread.
inline long allocations() { return newBlocks.load(); }
}  // namespace bench

// These are the program's own new and delete, so free() does match: GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench::newBlocks.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
