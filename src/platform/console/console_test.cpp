#include "platform/console/console.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "testing/dirty_cells.h"
#include "testing/scoped_env.h"
#include "testing/scoped_pty.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

std::string RowText(const VirtualScreen& screen, int row, int from, int to) {
  std::string text;
  for (int col = from; col <= to; ++col) text += static_cast<char>(screen.At(row, col).ch);
  return text;
}

TEST(ConsoleTest, WithoutTerminalKeepsTheVirtualScreen) {
  FakeClock clock;
  Console console(clock);
  EXPECT_FALSE(console.HasTerminal());
  EXPECT_EQ(console.KeyboardFd(), -1);
  console.Write("\x1b[2;3H\x1b[1;33mHi\xdb");
  EXPECT_EQ(RowText(console.Screen(), 2, 3, 5), "Hi\xdb");
  EXPECT_EQ(console.Screen().At(2, 3).attr, 0x0E);
  EXPECT_FALSE(testing::AnyDirty(console.Screen()));
  console.SetDisplayOn(false);
  console.Write("!");
  EXPECT_EQ(console.Screen().At(2, 6).ch, '!');
  {  // the switch holds for a terminal attached later: blanked, nothing drawn
    const testing::ScopedPty pty;
    ASSERT_TRUE(pty.ok());
    console.Attach(-1, pty.slave(), {});
    console.Detach();
    pollfd ready{pty.master(), POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 5000), 1);  // the blanking
    char drawn[4096];
    const ssize_t n = read(pty.master(), drawn, sizeof drawn);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(drawn, static_cast<size_t>(n)).find("Hi"), std::string::npos);
  }
  EXPECT_EQ(console.PollKey(), std::nullopt);
  EXPECT_EQ(console.RunShell(), "no terminal for the shell");
}

// The console on the slave side of a pseudo-terminal; the test reads what
// the sysop would see from the master side and types there.
class ConsolePtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    console_ = std::make_unique<Console>(clock_, pty_.slave(), pty_.slave());
  }
  void TearDown() override {
    console_.reset();
  }

  bool SlaveIsRaw() const {
    termios t{};
    return tcgetattr(pty_.slave(), &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0;
  }

  // Everything the terminal received so far.
  std::string Drawn() {
    std::string got;
    pollfd p{pty_.master(), POLLIN, 0};
    while (poll(&p, 1, 100) > 0 && (p.revents & POLLIN) != 0) {
      char buffer[4096];
      const ssize_t n = read(pty_.master(), buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  // Types `keys` and waits (up to a generous limit) until the console's side has them all.
  void Type(const std::string& keys) {
    ASSERT_EQ(write(pty_.master(), keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    for (int i = 0; i < 500; ++i) {
      int available = 0;
      if (ioctl(pty_.slave(), FIONREAD, &available) == 0 && available >= static_cast<int>(keys.size())) return;
      poll(nullptr, 0, 10);
    }
    FAIL() << "typed keys never arrived";
  }

  FakeClock clock_;
  testing::ScopedPty pty_;
  std::unique_ptr<Console> console_;
};

TEST_F(ConsolePtyTest, WritesReachScreenAndTerminal) {
  EXPECT_TRUE(console_->HasTerminal());
  EXPECT_TRUE(SlaveIsRaw());
  EXPECT_EQ(Drawn(), "");  // nothing until the door writes

  console_->Write("\x1b[5;10HHello\xb2\xc9");
  EXPECT_EQ(RowText(console_->Screen(), 5, 10, 16), "Hello\xb2\xc9");
  const std::string first = Drawn();
  // The terminal is cleared of what was on it before, then drawn in UTF-8.
  ASSERT_NE(first.find("Hello\u2593\u2554"), std::string::npos) << first;
  EXPECT_LT(first.find("\x1b[2J"), first.find("Hello"));

  // Later writes send only what changed.
  console_->Write("\x1b[5;10HJ");
  const std::string second = Drawn();
  EXPECT_NE(second.find('J'), std::string::npos);
  EXPECT_EQ(second.find("ello"), std::string::npos);
  EXPECT_EQ(second.find("\x1b[2J"), std::string::npos);

  // Going away: cursor on a clean line below the screen, terminal restored.
  console_.reset();
  const std::string last = Drawn();
  EXPECT_NE(last.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(last.find("\x1b[25;1H\r\n"), std::string::npos);
  EXPECT_FALSE(SlaveIsRaw());
}

TEST_F(ConsolePtyTest, DisplayOffThenOn) {
  console_->Write("\x1b[1;1HAAA");
  Drawn();

  console_->SetDisplayOn(false);
  EXPECT_NE(Drawn().find("\x1b[2J"), std::string::npos);
  console_->Write("\x1b[2;1HBBB");
  console_->Screen().Set(3, 1, Cell{'D', 0x1F});
  console_->Refresh();
  EXPECT_EQ(Drawn(), "");

  console_->SetDisplayOn(true);
  EXPECT_NE(Drawn().find("\x1b[2J"), std::string::npos);
  console_->Write("\x1b[4;1HC");
  const std::string after = Drawn();
  EXPECT_NE(after.find('C'), std::string::npos);
  EXPECT_EQ(after.find("AAA"), std::string::npos);
  EXPECT_EQ(after.find("BBB"), std::string::npos);
  EXPECT_EQ(after.find('D'), std::string::npos);

  // The virtual screen kept everything.
  EXPECT_EQ(RowText(console_->Screen(), 1, 1, 3), "AAA");
  EXPECT_EQ(RowText(console_->Screen(), 2, 1, 3), "BBB");
  EXPECT_EQ(console_->Screen().At(3, 1).ch, 'D');
  EXPECT_EQ(console_->Screen().At(4, 1).ch, 'C');

  // Switching to what it already is changes nothing.
  console_->SetDisplayOn(true);
  EXPECT_EQ(Drawn(), "");
}

// The shell runs on a terminal of its own: the console's stays raw, gets
// the shell's output, and has the whole screen drawn again afterwards.
TEST_F(ConsolePtyTest, ShellOnItsOwnTerminal) {
  tovrak::testing::TempWorkDir dir;
  dir.Write("shell.sh", "#!/bin/sh\necho \"on $(tty)\"\n");
  chmod(dir.PathTo("shell.sh").c_str(), 0755);
  const tovrak::testing::ScopedEnv shell("SHELL", dir.PathTo("shell.sh").c_str());
  console_->Write("\x1b[1;1HKept");
  Drawn();

  EXPECT_EQ(console_->RunShell(), "");
  EXPECT_TRUE(SlaveIsRaw());
  const std::string drawn = Drawn();
  EXPECT_EQ(drawn.find("\x1b[0m\x1b[2J\x1b[H\x1b[?25h"), 0u) << drawn;
  const size_t on = drawn.find("on /dev/");
  ASSERT_NE(on, std::string::npos) << drawn;
  EXPECT_EQ(drawn.find(std::string("on ") + ttyname(pty_.slave())), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("Kept", on), std::string::npos);  // the whole screen again
}

// A terminal that changes its size is asked at the next second and cleared
// and drawn whole again; while smaller than 80x25 a note says so after each frame.
TEST_F(ConsolePtyTest, ResizedTerminalIsDrawnWholeAgain) {
  console_->Write("\x1b[1;1HKept");
  Drawn();
  struct Case {
    TerminalSize size;
    std::string note;  // "" for none
  };
  const Case cases[] = {
      {{30, 100}, ""},
      {{24, 80}, "\x1b[24;1H\x1b[0;1;37;41m Terminal 80x24: the console needs 80x25 "},
      {{50, 40}, "\x1b[25;1H\x1b[0;1;37;41m Terminal 40x50: the console needs 80x"},
      {{25, 80}, ""},
  };
  for (const Case& c : cases) {
    SetTerminalSize(pty_.master(), c.size);
    console_->Refresh();
    EXPECT_EQ(Drawn(), "") << c.size.cols;  // not asked again within the second
    clock_.Advance(1000);
    console_->Refresh();
    const std::string drawn = Drawn();
    const size_t clear = drawn.find("\x1b[2J");
    ASSERT_NE(clear, std::string::npos) << c.size.cols;
    EXPECT_NE(drawn.find("Kept", clear), std::string::npos);
    EXPECT_EQ(drawn.find("the console needs") != std::string::npos, !c.note.empty()) << drawn;
    if (!c.note.empty()) {
      EXPECT_NE(drawn.find("\x1b" "7" + c.note), std::string::npos) << drawn;
    }
    console_->Write("\x1b[2;1H" + std::to_string(c.size.cols));  // a frame that changes something
    EXPECT_EQ(Drawn().find("the console needs") != std::string::npos, !c.note.empty());
  }
}

// A terminal on a socket tells its size in-band: the report is no key.
TEST_F(ConsolePtyTest, SizeReportRedraws) {
  console_->Write("\x1b[1;1HKept");
  Drawn();
  Type("\x1b[8;20;70ty");
  EXPECT_EQ(console_->PollKey(), "y");
  EXPECT_EQ(console_->PollKey(), std::nullopt);
  console_->Refresh();
  const std::string drawn = Drawn();
  EXPECT_NE(drawn.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(drawn.find("Kept"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[20;1H\x1b[0;1;37;41m Terminal 70x20: the console needs 80x25 \x1b" "8"), std::string::npos) << drawn;
}

// A terminal that stops taking output never holds the door up: the rest of
// the frame it did not take is owed, what changes meanwhile waits, and once
// the terminal takes output again a refresh with nothing new written (the
// door's wait) finishes that frame and draws what changed since.
TEST_F(ConsolePtyTest, TerminalThatTakesNothingNeverWaitsAndIsDrawnWholeAfter) {
  ASSERT_EQ(fcntl(pty_.slave(), F_SETFL, fcntl(pty_.slave(), F_GETFL) | O_NONBLOCK), 0);
  const int64_t start = clock_.MonotonicMs();
  char last = 0;
  for (int frame = 0; frame < 400; ++frame) {  // far more than the terminal holds unread
    last = static_cast<char>('A' + frame % 26);
    console_->Write("\x1b[1;1H" + std::string(23 * 80, last));
  }
  console_->Write("\x1b[24;1Hz");
  EXPECT_EQ(clock_.MonotonicMs(), start);  // no write waited
  EXPECT_TRUE(console_->OutputOwed());
  clock_.Advance(30000);
  EXPECT_EQ(console_->OutputStalledMs(), 30000);

  Drawn();  // the reader takes everything at last
  console_->Refresh();
  std::string next = Drawn();
  for (int more = 0; more < 50 && console_->OutputOwed(); ++more) {
    console_->Refresh();
    next += Drawn();
  }
  EXPECT_FALSE(console_->OutputOwed());
  EXPECT_EQ(console_->OutputStalledMs(), 0);
  EXPECT_NE(next.find(std::string(80, last)), std::string::npos) << next.size() << " bytes";
  EXPECT_NE(next.find('z'), std::string::npos);
}

TEST_F(ConsolePtyTest, PollKeyDecodesKeys) {
  EXPECT_EQ(console_->KeyboardFd(), pty_.slave());
  EXPECT_EQ(console_->PollKey(), std::nullopt);

  Type("\x1b[21~y\x7f");
  EXPECT_EQ(console_->PollKey(), ExtendedKey(0x44));
  EXPECT_EQ(console_->PollKey(), "y");
  EXPECT_EQ(console_->PollKey(), "\x08");
  EXPECT_EQ(console_->PollKey(), std::nullopt);

  // A lone ESC is told from a sequence by the short wait that follows it.
  const int64_t before = clock_.MonotonicMs();
  Type("\x1b");
  EXPECT_EQ(console_->PollKey(), "\x1b");
  EXPECT_EQ(clock_.MonotonicMs() - before, KeyDecoder::kEscapeTimeoutMs);
  EXPECT_EQ(console_->PollKey(), std::nullopt);
}

TEST_F(ConsolePtyTest, TerminalGoingAwayEndsNothing) {
  console_->Write("x");
  pty_.CloseMaster();
  // Reading stops (so nobody polls a dead descriptor for ever); writing is harmless.
  EXPECT_EQ(console_->PollKey(), std::nullopt);
  EXPECT_EQ(console_->KeyboardFd(), -1);
  console_->Write("\x1b[2;1Hstill here");
  EXPECT_EQ(RowText(console_->Screen(), 2, 1, 10), "still here");
}

TEST(ConsoleTest, SeparateInputAndOutputDescriptors) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  const int out = dup(pty.slave());
  FakeClock clock;
  {
    Console console(clock, pty.slave(), out);
    termios t{};
    ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
    EXPECT_EQ(t.c_lflag & ICANON, 0u);
  }
  termios t{};
  ASSERT_EQ(tcgetattr(pty.slave(), &t), 0);
  EXPECT_NE(t.c_lflag & ICANON, 0u);  // both set back, in the right order
  close(out);
}

}  // namespace
}  // namespace tovrak::platform
