// A learning run allocates nothing: every global allocation is counted while it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine_fixture.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

namespace {
void* Counted(std::size_t size) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// Every form the program may use, so that each block is freed the way it was taken.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vemo::test {
namespace {

TEST_F(EngineFixture, RunLearning_AllocatesNothing) {
  std::vector<std::vector<std::string>> examples = {{"a", "b"}, {"b", "c", "d"}, {}, {"x"}, {"d", "a"}};
  for (int k = 0; k < 250; ++k) examples.push_back({"c"});
  Load({{"a", "b", "c", "d"}, examples});
  allocations = 0;
  counting = true;
  RunLearning(engine);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_NE(status.Line(3), " ");  // the report was built too
}

}  // namespace
}  // namespace vemo::test
