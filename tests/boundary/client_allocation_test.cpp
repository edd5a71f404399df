/*
 * Checks that a failed allocation in a client of the library still throws std::bad_alloc.
 */
#include <cstddef>
#include <new>

#include <gtest/gtest.h>

TEST(LinkedClient, KeepsItsOwnAllocationFunctions) {
  const volatile std::size_t tooMuch = std::size_t{1} << 62;
  EXPECT_THROW(operator delete(operator new(tooMuch)), std::bad_alloc);
}
