// The replaced global operator new and delete behind AllocationsDuring.
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Routes the program's operator new forms through two helpers that take memory from the C library
// and, while a flag is set, add one to a shared total. The delete forms only free, so the total is
// of allocations made, not of blocks still held. Starting sets the flag and proves with a probe
// that the replacements are linked in; stopping clears the flag and hands back the total. Code
// between the two calls is what gets measured.
bool counting = false;
long allocations = 0;

// Counts the request before it is known to succeed. A size of 0 becomes 1 because malloc(0) may
// return null, which the callers would take for a lack of memory.
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting) ++allocations;
  const std::size_t a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20 bytes
  // at alignment 16 give (20 + 15) / 16 * 16 = 32.
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}

}  // namespace

// Every form, so that each block is freed the way it was taken. Out of line: seen
// through, the replacements make the optimiser warn about the strings built with them.
[[gnu::noinline]] void* operator new(std::size_t size) {
  // The throwing forms turn null into bad_alloc; the nothrow forms pass the null on.
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Goes through the single-object form, which does the counting, so an array counts once.
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, alignment)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
// One free serves every delete form, since blocks from malloc and from aligned_alloc are both
// released by it. The size and alignment arguments are not needed.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace vemo::test {

void StartCountingAllocations() {
  allocations = 0;
  counting = true;
  // volatile: the pair may not be elided.
  int* volatile probe = new int(1);
  delete probe;
  // A count other than 1 means the probe did not pass through the operators above exactly once.
  if (allocations != 1) ADD_FAILURE() << "allocations are not being counted: a probe counted " << allocations;
  // Drops the probe, and whatever a failure message allocated, from the caller's count.
  allocations = 0;
}

long StopCountingAllocations() {
  counting = false;
  return allocations;
}

}  // namespace vemo::test
