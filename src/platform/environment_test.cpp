/*
 * Checks Environment on a set value, an empty one and an unset variable.
 */
#include "platform/environment.h"

#include <gtest/gtest.h>

#include "testing/scoped_env.h"

namespace tovrak::platform {
namespace {

TEST(EnvironmentTest, ValueOrEmpty) {
  {
    const testing::ScopedEnv set("TOVRAK_ENV_PROBE", "C:\\BBS");
    EXPECT_EQ(Environment("TOVRAK_ENV_PROBE"), "C:\\BBS");
  }
  {
    // An empty value and an unset one read the same, so callers cannot tell them apart.
    const testing::ScopedEnv empty("TOVRAK_ENV_PROBE", "");
    EXPECT_EQ(Environment("TOVRAK_ENV_PROBE"), "");
  }
  const testing::ScopedEnv unset("TOVRAK_ENV_PROBE", nullptr);
  EXPECT_EQ(Environment("TOVRAK_ENV_PROBE"), "");
}

}  // namespace
}  // namespace tovrak::platform
