#include "platform/line/utf8_line.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/clock.h"
#include "testing/line_io.h"
#include "testing/memory_line.h"

namespace tovrak::platform {
namespace {

using testing::MemoryLine;

class Utf8LineTest : public ::testing::Test {
 protected:
  std::optional<uint8_t> Read() { return line_.ReadByte(); }

  std::string keys_;
  std::string sent_;
  Utf8Line line_{std::make_unique<MemoryLine>(keys_, sent_, MemoryLine::Purge::kDropsKeys)};
};

TEST_F(Utf8LineTest, SendsUtf8) {
  EXPECT_TRUE(line_.Write("\x1B[H\xC9\xCD\xBB \x01\x02\r\n"));
  EXPECT_EQ(sent_, "\x1B[H╔═╗ ☺☻\r\n");
}

// A character whose bytes come in separate reads is read whole once its last byte is in.
TEST_F(Utf8LineTest, CharacterSplitBetweenReads) {
  keys_ = "A\xE2";
  EXPECT_EQ(Read(), 'A');
  EXPECT_EQ(Read(), std::nullopt);
  keys_ += "\x95";
  EXPECT_EQ(Read(), std::nullopt);
  keys_ += "\x94z";
  EXPECT_EQ(Read(), 0xC9);  // ╔
  EXPECT_EQ(Read(), 'z');
  EXPECT_EQ(Read(), std::nullopt);
}

// A broken sequence gives "?" and then the byte that broke it, before anything is read again.
TEST_F(Utf8LineTest, BrokenSequenceThenItsBreaker) {
  keys_ = "\xC3" "b";
  EXPECT_EQ(Read(), '?');
  EXPECT_EQ(Read(), 'b');
  EXPECT_EQ(Read(), std::nullopt);
}

TEST_F(Utf8LineTest, PurgeDropsHalfReadKeys) {
  keys_ = "\xC3";
  EXPECT_EQ(Read(), std::nullopt);
  line_.PurgeInput();
  keys_ = "\xA9x";  // the rest of the purged character
  EXPECT_EQ(Read(), '?');
  EXPECT_EQ(Read(), 'x');

  keys_ = "\xC3z";
  EXPECT_EQ(Read(), '?');
  line_.PurgeInput();  // the "z" decoded behind the "?" goes too
  EXPECT_EQ(Read(), std::nullopt);
}

TEST(WrapForCharsetTest, OnlyUtf8IsWrapped) {
  std::string keys;
  std::string sent;
  auto memory = std::make_unique<MemoryLine>(keys, sent, MemoryLine::Purge::kDropsKeys);
  CallerLine* const plain = memory.get();
  auto cp437 = WrapForCharset(std::move(memory), Charset::kCp437);
  EXPECT_EQ(cp437.get(), plain);
  auto utf8 = WrapForCharset(std::move(cp437), Charset::kUtf8);
  EXPECT_NE(utf8.get(), plain);
  utf8->Write("\x82");
  EXPECT_EQ(sent, "é");
}

// Over telnet the framing stays below: a CP437 0xFF goes out as UTF-8, never
// doubled, and a telnet command inside a typed character does not break it.
class Utf8TelnetTest : public testing::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0);
  }
  void TearDown() override {
    close(pair_[0]);
    close(pair_[1]);
    LineTest::TearDown();
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(pair_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int pair_[2] = {-1, -1};
};

TEST_F(Utf8TelnetTest, FramingStaysInsideTheWrappedLine) {
  auto line = WrapForCharset(OpenFdLine(pair_[0], true, clock_), Charset::kUtf8);
  EXPECT_TRUE(line->Write("\xFF\x82"));
  EXPECT_EQ(testing::ReadFar(pair_[1], 4), "\xC2\xA0\xC3\xA9");
  Send("\xC3\xFF\xFB\x01");
  Send("\xA9\xFF\xFF");
  EXPECT_EQ(testing::ReadFromLine(*line, 2), "\x82?");  // é, then a lone 0xFF typed
}

}  // namespace
}  // namespace tovrak::platform
