#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include <gtest/gtest.h>

#include <qo/tal/osdep/win_error.h>
#include <qopelmgr/platform.h>

using namespace qo::tal::osdep;

namespace {

WinError ErrorFor(DWORD code) {
  SetLastError(code);
  return {};
}

TEST(WinError, TranslatesWindowsErrors) {
  const std::pair<DWORD, std::int32_t> cases[] = {
      {0, 0},  {2, 7},    {3, 7},  {15, 7},  {4, 11},         {5, -2147024891},
      {6, 1},  {87, 1},   {8, 2},  {14, 2},  {11, 23},        {16, 8},
      {19, 8}, {32, 8},   {33, 8}, {20, 37}, {23, -508},      {38, 4},
      {39, 9}, {80, -98}, {1, 42}, {88, 42}, {0xFFFFFFFF, 42}};
  for (const auto& [code, translation] : cases) {
    const WinError error = ErrorFor(code);
    EXPECT_EQ(error.GetOSErrorCode(), code);
    EXPECT_EQ(error.GetErrorCode(), translation) << "for " << code;
  }
}

TEST(WinError, CarriesTheSystemsTextIfThereIsOne) {
  const std::string text = ErrorFor(ERROR_INVALID_HANDLE).what();
  EXPECT_NE(text.find("andle"), std::string::npos) << text;
  EXPECT_EQ(text.find_first_of(".\r\n"), std::string::npos) << text;

  EXPECT_STREQ(ErrorFor(0x2FFFFFFF).what(), "Unknown error");
}

TEST(CoTaskMemString, AssignmentKeepsABlockThatIsAtLeastHalfFilled) {
  const std::pair<std::size_t, int> lengthAndCapacity[] = {
      {0, 0}, {6, 6}, {7, 13}, {13, 13}, {14, 14}};
  for (const auto& [length, capacity] : lengthAndCapacity) {
    const std::string text(length, 'x');
    CoTaskMemString target("Unknown error");
    target = CoTaskMemString(text.c_str());
    EXPECT_EQ(target.c_str(), text);
    EXPECT_EQ(target.end, target.begin + length);
    EXPECT_EQ(target.capacityEnd - target.begin, capacity);
  }
}

TEST(CoTaskMemString, CopyGoesByLengthIntoAnExactBlockOfItsOwn) {
  CoTaskMemString source("0123456789");
  source = CoTaskMemString("abcde");
  source.begin[1] = '\0';
  const CoTaskMemString copy(source);
  EXPECT_NE(copy.begin, source.begin);
  EXPECT_EQ(std::string(copy.begin, copy.end + 1), std::string("a\0cde", 6));
  EXPECT_EQ(copy.capacityEnd, copy.end);

  EXPECT_STREQ(CoTaskMemString(nullptr).c_str(), "");
}

TEST(CoTaskMemString, RefusesALengthOutside32BitsBeforeItChanges) {
  CoTaskMemString target("kept");
  CoTaskMemString source("");
  for (const std::int64_t length : {std::int64_t{-1}, std::int64_t{1} << 32}) {
    source.end = reinterpret_cast<char*>(reinterpret_cast<std::intptr_t>(source.begin) + length);
    EXPECT_THROW(CoTaskMemString{source}, std::bad_cast);
    EXPECT_THROW(target = source, std::bad_cast);
    EXPECT_STREQ(target.c_str(), "kept");
  }
}

}  // namespace
