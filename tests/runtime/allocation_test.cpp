// This program is built with the module's allocation functions in place of the standard ones.

#include <cstddef>
#include <new>

#include <gtest/gtest.h>

#include <qopelmgr/error_codes.h>

namespace {

TEST(ModuleAllocation, ExhaustedHeapRaisesTheErrorCodeWithoutANewHandler) {
  const volatile std::size_t tooMuch = std::size_t{1} << 62;
  std::set_new_handler([] { throw std::bad_alloc(); });
  EXPECT_THROW(operator delete(operator new(tooMuch)), KVLIBError_enum);
  EXPECT_THROW(operator delete[](operator new[](tooMuch)), KVLIBError_enum);
  std::set_new_handler(nullptr);
}

}  // namespace
