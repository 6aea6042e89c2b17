// The decimal text routines sit on the path of every table row: for ordinary amounts they must
// not touch the heap. Counts the allocations of this test binary while a scope is active.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "foundation/KrBcd.h"
#include "platform/RegionalSettings.h"

namespace {
int g_allocations = 0;
bool g_counting = false;
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(KrBcdAllocation, OrdinaryAmountsStayOffTheHeap) {
  platform::tRegionalSettings comma;
  comma.DecimalSeparator = ',';
  comma.GroupSeparator = '.';
  comma.Grouping.assign(20, 3);
  tKrBcd amount, quantity;
  ASSERT_TRUE(TextToBcd("-1234567.891", amount));
  ASSERT_TRUE(TextToBcd("12.5", quantity));

  g_allocations = 0;
  g_counting = true;
  tKrBcd parsed;
  bool ok = TextToBcd("98765.4321", parsed);
  std::string plain = BcdToText(amount, 0, 2);
  std::string compact = BcdToText(quantity, 0, -1);
  std::string regional = BcdToRegionalText(amount, 0, 0, 0, 2, comma);
  tKrBcd sum = BcdAdd(amount, quantity);
  g_counting = false;

  EXPECT_EQ(g_allocations, 0);
  EXPECT_TRUE(ok);
  EXPECT_EQ(plain, "-1234567.89");
  EXPECT_EQ(compact, "12.5");
  EXPECT_EQ(regional, "-1.234.567,89");
  EXPECT_EQ(BcdToText(sum, 0, -1), "-1234555.391");
}

}  // namespace
