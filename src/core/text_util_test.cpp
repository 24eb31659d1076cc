#include "core/text_util.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

// Clock fields in the drop files: two digits, a leading zero, the century dropped.
TEST(TextUtilTest, TwoDigits) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {12, "12"}, {59, "59"}, {2026, "26"}, {1999, "99"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(TwoDigits(value), text) << value;
}

}  // namespace
}  // namespace tovrak
