#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/line/caller_line.h"
#include "testing/line_io.h"
#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

using testing::NonBlocking;
using testing::ReadFar;
using testing::ReadFromLine;

// Puts `in` and `out` on standard input and output for the length of a test
// step. The test's own output is gone meanwhile, so checks wait for Restore.
class StdioSwap {
 public:
  StdioSwap(int in, int out) {
    std::fflush(stdout);
    savedIn_ = dup(0);
    savedOut_ = dup(1);
    dup2(in, 0);
    dup2(out, 1);
  }
  ~StdioSwap() { Restore(); }
  StdioSwap(const StdioSwap&) = delete;
  StdioSwap& operator=(const StdioSwap&) = delete;

  void Restore() {
    if (restored_) return;
    restored_ = true;
    PutBack(savedIn_, 0);
    PutBack(savedOut_, 1);
  }

 private:
  static void PutBack(int saved, int fd) {
    if (saved < 0) {
      close(fd);
      return;
    }
    dup2(saved, fd);
    close(saved);
  }
  int savedIn_;
  int savedOut_;
  bool restored_ = false;
};

bool Canonical(int fd) {
  termios now{};
  return tcgetattr(fd, &now) == 0 && (now.c_lflag & ICANON) != 0;
}

class StdioLineTest : public testing::LineTest {};

// A BBS that runs the door on a pseudo-terminal: the terminal is raw while
// the line holds it, restored by Close, raw again when the line is used
// after that, and restored when the line goes.
TEST_F(StdioLineTest, TerminalIsRawWhileHeld) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  ASSERT_TRUE(Canonical(pty.slave()));

  StdioSwap swap(pty.slave(), pty.slave());
  auto line = OpenStdioLine(clock_);
  const bool rawWhileOpen = !Canonical(pty.slave()) && NonBlocking(pty.slave());
  const bool written = line->Write("hi\r\n");
  const bool keyWritten = write(pty.master(), "k", 1) == 1;
  const std::string key = ReadFromLine(*line, 1);
  const uint16_t status = line->Status();
  line->Close();
  const bool restoredByClose = Canonical(pty.slave()) && !NonBlocking(pty.slave());
  const bool reused = line->Write("!");
  const bool rawAgain = !Canonical(pty.slave());
  line.reset();
  const bool restoredAtEnd = Canonical(pty.slave()) && !NonBlocking(pty.slave());
  swap.Restore();

  EXPECT_TRUE(rawWhileOpen);
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFar(pty.master(), 5), "hi\r\n!");  // no output processing either
  EXPECT_TRUE(keyWritten);
  EXPECT_EQ(key, "k");
  EXPECT_EQ(status, 0x1954);
  EXPECT_TRUE(restoredByClose);
  EXPECT_TRUE(reused);
  EXPECT_TRUE(rawAgain);
  EXPECT_TRUE(restoredAtEnd);
}

// Pipes on standard input and output, chosen by an empty TOVRAK_PORT.
TEST_F(StdioLineTest, EmptyPortSettingIsStandardInputAndOutput) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(write(in[1], "key", 3), 3);

  StdioSwap swap(in[0], out[1]);
  auto line = OpenCallerLine({}, clock_);
  const std::string keys = ReadFromLine(*line, 3);
  const bool written = line->Write("text");
  const bool lostBefore = line->CarrierLost();
  close(in[1]);
  const bool lostAfter = line->CarrierLost();
  line.reset();
  swap.Restore();

  EXPECT_EQ(keys, "key");
  EXPECT_TRUE(written);
  EXPECT_EQ(ReadFar(out[0], 4), "text");
  EXPECT_FALSE(lostBefore);
  EXPECT_TRUE(lostAfter);
  for (const int fd : {in[0], out[0], out[1]}) close(fd);
}

}  // namespace
}  // namespace tovrak::platform
