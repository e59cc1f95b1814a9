// Loading a theme allocates nothing: every allocation of this program is counted.
#include <cstdlib>
#include <new>

#include "theme_fixture.h"

namespace {

long allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vemo {
namespace {

using test::ThemeFixture;

long AllocationsDuring(ThemeStore& store, StatusPanel& status, const std::string& path, bool& loaded) {
  const long before = allocations;
  loaded = LoadTheme(store, status, path);
  return allocations - before;
}

TEST_F(ThemeFixture, LoadTheme_GoodOrRefused_AllocatesNothing) {
  std::string lists;
  for (int k = 0; k < 5000; ++k) lists += "\x82l\x82ment\r\n*\r\n";
  const std::string good = WriteTheme("GOOD", "A\r\nB\r\nFIN\r\n", lists + "FIN", "A\r\n*\r\nFIN");
  const std::string long_line = WriteTheme("LONG", "A\r\nFIN", std::string(30, 'x'), "FIN");
  const std::string missing = dir.File("MISSING");
  bool loaded = false;
  const long before_probe = allocations;
  int* volatile probe = new int(1);  // volatile: the pair may not be elided
  delete probe;
  ASSERT_GT(allocations, before_probe) << "allocations are not being counted";
  EXPECT_EQ(AllocationsDuring(store, status, good, loaded), 0);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(AllocationsDuring(store, status, long_line, loaded), 0);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(AllocationsDuring(store, status, missing, loaded), 0);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(store.SymbolName(2), "B");
}

}  // namespace
}  // namespace vemo
