#include "platform/console/ansi_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tovrak::platform {
namespace {

// Writes each call as a short token: P41 C0d [1,-1?m] E7
class RecordingExecutor : public AnsiExecutor {
 public:
  void Print(uint8_t ch) override { events.push_back("P" + Hex(ch)); }
  void Control(uint8_t code) override { events.push_back("C" + Hex(code)); }
  void CsiDispatch(const int* params, int count, char privateMarker, uint8_t final) override {
    std::string text = "[";
    if (privateMarker != 0) text += privateMarker;
    for (int i = 0; i < count; ++i) text += (i > 0 ? "," : "") + std::to_string(params[i]);
    events.push_back(text + static_cast<char>(final) + "]");
  }
  void EscDispatch(uint8_t final) override { events.push_back(std::string("E") + static_cast<char>(final)); }

  std::string Log() const {
    std::string log;
    for (const auto& event : events) log += (log.empty() ? "" : " ") + event;
    return log;
  }

  std::vector<std::string> events;

 private:
  static std::string Hex(uint8_t byte) {
    const char* digits = "0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 15]};
  }
};

struct Case {
  std::string input;
  std::string log;
};

TEST(AnsiParserTest, RecognisesEachKindOfByte) {
  const Case cases[] = {
      // Basic:
      {"Hi", "P48 P69"},
      {"\a\b\n\f\r", "C07 C08 C0a C0c C0d"},
      // Glyph bytes below 0x20 that are not controls, and high CP437 bytes, print.
      {std::string("\x01\x1a\x00\x7f\xff\xc9", 6), "P01 P1a P00 P7f Pff Pc9"},
      // CSI parameters; a missing one is -1.
      {"\x1b[1;33;44m", "[1,33,44m]"},
      {"\x1b[m", "[m]"},
      {"\x1b[;5H", "[-1,5H]"},
      {"\x1b[5;f", "[5,-1f]"},
      {"\x1b[0K\x1b[2J", "[0K] [2J]"},
      {"\x1b[007A", "[7A]"},
      {"\x1b[?25l", "[?25l]"},
      // ESC 7 / ESC 8.
      {"\x1b" "7x\x1b" "8", "E7 P78 E8"},
  };
  for (const auto& c : cases) {
    RecordingExecutor executor;
    AnsiParser parser(executor);
    parser.Feed(c.input);
    EXPECT_EQ(executor.Log(), c.log) << c.input;
  }
}

TEST(AnsiParserTest, DropsMalformedSequences) {
  const Case cases[] = {
      // ESC and an unexpected byte are both dropped.
      {"\x1bxA", "P41"},
      {"\x1b\x1b[1m", "P5b P31 P6d"},
      // A byte that does not belong in a CSI ignores the sequence up to its final byte.
      {"\x1b[1 qA", "P41"},
      {"\x1b[1;2?mA", "P41"},
      {"\x1b[??5hA", "P41"},
      {"\x1b[1\x0a" "2mA", "P41"},
      // An ESC inside a broken sequence starts the next one.
      {"\x1b[1 \x1b[2mA", "[2m] P41"},
      {"\x1b[1\x1b[3mA", "[3m] P41"},
  };
  for (const auto& c : cases) {
    RecordingExecutor executor;
    AnsiParser parser(executor);
    parser.Feed(c.input);
    EXPECT_EQ(executor.Log(), c.log) << c.input;
  }
}

TEST(AnsiParserTest, SequencesMaySplitAcrossFeeds) {
  const std::string stream = "A\x1b[1;33;44mB\x1b[?25h\x1b" "7\r\n\x1b[12;40fC\x1bxD";
  RecordingExecutor whole;
  AnsiParser(whole).Feed(stream);
  ASSERT_EQ(whole.Log(), "P41 [1,33,44m] P42 [?25h] E7 C0d C0a [12,40f] P43 P44");

  for (size_t cut = 1; cut < stream.size(); ++cut) {
    RecordingExecutor split;
    AnsiParser parser(split);
    parser.Feed(std::string_view(stream).substr(0, cut));
    parser.Feed(std::string_view(stream).substr(cut));
    EXPECT_EQ(split.Log(), whole.Log()) << "cut at " << cut;
  }
  RecordingExecutor bytewise;
  AnsiParser parser(bytewise);
  for (char c : stream) parser.Feed(static_cast<uint8_t>(c));
  EXPECT_EQ(bytewise.Log(), whole.Log());
}

TEST(AnsiParserTest, ParametersAreBounded) {
  // Extra parameters past the limit are dropped; the first ones are kept.
  std::string many = "\x1b[";
  for (int i = 1; i <= 100; ++i) many += std::to_string(i) + ";";
  many += "m";
  RecordingExecutor executor;
  AnsiParser parser(executor);
  parser.Feed(many);
  ASSERT_EQ(executor.events.size(), 1u);
  EXPECT_EQ(executor.events[0], "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16m]");

  // Huge numbers are capped instead of overflowing.
  executor.events.clear();
  parser.Feed("\x1b[99999999999999999999999999;00000000000000000000012H");
  ASSERT_EQ(executor.events.size(), 1u);
  EXPECT_EQ(executor.events[0], "[9999,12H]");

  // A long run of separators alone.
  executor.events.clear();
  parser.Feed("\x1b[" + std::string(100000, ';') + "J");
  ASSERT_EQ(executor.events.size(), 1u);
  std::string missing = "[-1";
  for (int i = 1; i < AnsiParser::kMaxParams; ++i) missing += ",-1";
  EXPECT_EQ(executor.events[0], missing + "J]");
}

TEST(AnsiParserTest, RandomGarbageNeverCrashesAndTheParserRecovers) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, 5);
  const std::string alphabet = "\x1b[;?0123456789";
  RecordingExecutor executor;
  AnsiParser parser(executor);
  for (int i = 0; i < 200000; ++i) {
    // Mostly sequence bytes, so that long parameter lists and nesting occur.
    const int b = pick(random) == 0 ? byte(random) : alphabet[byte(random) % alphabet.size()];
    parser.Feed(static_cast<uint8_t>(b));
  }
  // A final byte ends whatever was open; then a new sequence is understood.
  executor.events.clear();
  parser.Feed("m\x1b[7m");
  ASSERT_FALSE(executor.events.empty());
  EXPECT_EQ(executor.events.back(), "[7m]");
}

}  // namespace
}  // namespace tovrak::platform
