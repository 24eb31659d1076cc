#include "platform/terminal_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

// A pseudo-terminal pair; the slave side stands for the sysop's terminal.
class RawTerminalPtyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty_.ok()); }

  bool IsRaw() const {
    termios t{};
    if (tcgetattr(pty_.slave(), &t) != 0) return false;
    return (t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 && (t.c_iflag & (ICRNL | IXON)) == 0 &&
           (t.c_oflag & OPOST) == 0 && (t.c_cflag & CSIZE) == CS8;
  }
  bool IsCooked() const {
    termios t{};
    if (tcgetattr(pty_.slave(), &t) != 0) return false;
    return (t.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) && (t.c_oflag & OPOST) != 0;
  }

  // What arrives at `fd` within a short time (empty if nothing).
  static std::string ReadSome(int fd) {
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 200) > 0 && (p.revents & POLLIN) != 0) {
      char buffer[64];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
    }
    return got;
  }

  testing::ScopedPty pty_;
};

TEST_F(RawTerminalPtyTest, RawWhileAliveRestoredAfter) {
  ASSERT_TRUE(IsCooked());
  {
    RawTerminal raw(pty_.slave());
    EXPECT_TRUE(raw.Active());
    EXPECT_TRUE(IsRaw());
    // Keys arrive at once, unechoed and untranslated; output is not processed.
    ASSERT_EQ(write(pty_.master(), "a\r", 2), 2);
    EXPECT_EQ(ReadSome(pty_.slave()), "a\r");
    EXPECT_EQ(ReadSome(pty_.master()), "");
    ASSERT_EQ(write(pty_.slave(), "x\n", 2), 2);
    EXPECT_EQ(ReadSome(pty_.master()), "x\n");
  }
  EXPECT_TRUE(IsCooked());
  ASSERT_EQ(write(pty_.slave(), "x\n", 2), 2);
  EXPECT_EQ(ReadSome(pty_.master()), "x\r\n");
}

TEST_F(RawTerminalPtyTest, SuspendAndResume) {
  RawTerminal raw(pty_.slave());
  raw.Suspend();
  EXPECT_TRUE(IsCooked());
  raw.Resume();
  EXPECT_TRUE(IsRaw());
  raw.Suspend();
  // Destroyed while suspended: stays as it was found.
}

TEST_F(RawTerminalPtyTest, NestedRawTerminalsUnwindToTheOriginal) {
  auto outer = std::make_unique<RawTerminal>(pty_.slave());
  auto inner = std::make_unique<RawTerminal>(pty_.slave());
  inner.reset();
  EXPECT_TRUE(IsRaw());
  outer.reset();
  EXPECT_TRUE(IsCooked());
}

TEST(RawTerminalTest, NotATerminalIsLeftAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  RawTerminal pipeEnd(fds[0]);
  EXPECT_FALSE(pipeEnd.Active());
  pipeEnd.Suspend();
  pipeEnd.Resume();
  RawTerminal closed(-1);
  EXPECT_FALSE(closed.Active());
  close(fds[0]);
  close(fds[1]);
}

// The ways a process can end without running the terminal's destructor.
enum class Ending { kExit, kAbort, kSegv };

[[noreturn]] void EndWhileRaw(int fd, Ending ending) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  const int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDERR_FILENO);  // keep sanitizer reports of the crash out of the log
  static RawTerminal* const raw = new RawTerminal(fd);  // never destroyed
  if (!raw->Active()) _exit(4);
  switch (ending) {
    case Ending::kExit:
      std::exit(0);
    case Ending::kAbort:
      std::abort();
    case Ending::kSegv:
      raise(SIGSEGV);
      break;
  }
  _exit(3);  // the signal did not end the process
}

TEST_F(RawTerminalPtyTest, RestoredOnEveryWayOut) {
  for (const Ending ending : {Ending::kExit, Ending::kAbort, Ending::kSegv}) {
    SCOPED_TRACE(static_cast<int>(ending));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) EndWhileRaw(pty_.slave(), ending);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFEXITED(status) && (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4));
    EXPECT_TRUE(IsCooked());
  }
}

}  // namespace
}  // namespace tovrak::platform
