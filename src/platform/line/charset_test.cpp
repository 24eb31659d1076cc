/*
 * Checks name matching against a table of spellings, then walks CallerCharset's order of choice
 * with TOVRAK_CHARSET set for each case, including whether a log note appears.
 */
#include "platform/line/charset.h"

#include <gtest/gtest.h>

#include "testing/scoped_env.h"

namespace tovrak::platform {
namespace {

TEST(CharsetTest, Names) {
  const struct {
    const char* name;
    std::optional<Charset> charset;
  } cases[] = {
      {"utf8", Charset::kUtf8}, {"UTF-8", Charset::kUtf8}, {"Utf8", Charset::kUtf8}, {"cp437", Charset::kCp437},
      {"CP437", Charset::kCp437}, {"", std::nullopt},   {"latin1", std::nullopt},  {"utf 8", std::nullopt},
  };
  // The streamed name labels a failing case; "utf 8" shows that a space is not accepted in place
  // of the hyphen.
  for (const auto& c : cases) EXPECT_EQ(CharsetNamed(c.name), c.charset) << c.name;
}

// The command line wins; then TOVRAK_CHARSET; CP437 when neither names one.
TEST(CharsetTest, CallerCharsetForTheRun) {
  const struct {
    std::optional<Charset> chosen;
    const char* setting;
    Charset charset;
    bool noted;
  } cases[] = {
      {std::nullopt, nullptr, Charset::kCp437, false},        {std::nullopt, "", Charset::kCp437, false},
      {std::nullopt, "utf-8", Charset::kUtf8, false},         {std::nullopt, "Cp437", Charset::kCp437, false},
      {Charset::kCp437, "utf8", Charset::kCp437, false},      {Charset::kUtf8, "latin1", Charset::kUtf8, false},
      {std::nullopt, "latin1", Charset::kCp437, true},
  };
  for (const auto& c : cases) {
    // The variable is set for one loop iteration only; the null setting is shown as "(unset)" when
    // a check fails.
    const testing::ScopedEnv env("TOVRAK_CHARSET", c.setting);
    std::string note;
    EXPECT_EQ(CallerCharset(c.chosen, note), c.charset) << (c.setting ? c.setting : "(unset)");
    // A chosen set means the environment is not consulted, so kUtf8 beside "latin1" still leaves
    // no note.
    EXPECT_EQ(note.empty(), !c.noted) << note;
    if (c.noted) {
      EXPECT_NE(note.find("TOVRAK_CHARSET=latin1"), std::string::npos) << note;
    }
  }
}

}  // namespace
}  // namespace tovrak::platform
