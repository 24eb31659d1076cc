#include "platform/shell/shell_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "platform/signals.h"
#include "platform/terminal_mode.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

constexpr auto kGuard = std::chrono::seconds(15);
// Runs in the foreground and says so once it does, so that a key typed after
// that message reaches it and not the shell.
constexpr std::string_view kLongJob = "sh -c 'echo WAITING-$((3*3)); exec sleep 100'\r";

// An interactive bash run by RunShell in a thread, on a sysop's side that is
// either a raw pseudo-terminal or a socket. The test types on the near end and
// reads what the shell writes there.
class ShellRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "bash is not installed";
  }
  void TearDown() override {
    if (near_ >= 0) close(near_);  // hangs the shell up if it is still running
    if (shell_.joinable()) shell_.join();
    if (far_ >= 0) close(far_);
  }

  void StartOnPty() {
    ASSERT_EQ(openpty(&near_, &far_, nullptr, nullptr, nullptr), 0);
    termios raw{};
    ASSERT_EQ(tcgetattr(far_, &raw), 0);
    MakeRaw(raw);
    ASSERT_EQ(tcsetattr(far_, TCSANOW, &raw), 0);
    Start({});
  }
  void StartOnSocket(const ShellTerminal& terminal) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    near_ = ends[0];
    far_ = ends[1];
    Start(terminal);
  }

  bool Type(std::string_view keys) { return write(near_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size()); }

  // Reads until `text` comes after what was awaited before; false when the guard passes first.
  bool Await(std::string_view text, std::chrono::milliseconds guard = kGuard) {
    const auto end = std::chrono::steady_clock::now() + guard;
    for (;;) {
      const size_t at = output_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() >= end || !ReadSome()) return false;
    }
  }

  // Waits until the shell reads commands again (after a job stops or is
  // interrupted bash resets the terminal and may drop keys typed meanwhile):
  // types an echo, first with Ctrl-C when `interrupt`, until its answer shows.
  bool Settle(bool interrupt) {
    for (int tries = 0; tries < 10; ++tries) {
      const std::string answer = "READY-" + std::to_string(1000 + ++settles_);
      if (interrupt && !Type("\x03")) return false;
      if (!Type("echo READY-$((" + std::to_string(settles_) + "+1000))\r")) return false;
      if (Await(answer, std::chrono::milliseconds(1500))) return true;
    }
    return false;
  }

  // Types `exit` and waits (reading on meanwhile) for RunShell to return.
  bool Exit() {
    if (!Type("exit\r")) return false;
    const auto end = std::chrono::steady_clock::now() + kGuard;
    while (!done_ && std::chrono::steady_clock::now() < end && ReadSome()) {
    }
    if (!done_) return false;
    shell_.join();
    return true;
  }

  // What the shell wrote within a short wait. False once the near end is closed.
  bool ReadSome() {
    pollfd p{near_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(near_, buffer, sizeof buffer);
    if (n > 0) output_.append(buffer, static_cast<size_t>(n));
    return n > 0;
  }

  testing::TempWorkDir home_;
  testing::ScopedEnv shellVar_{"SHELL", "/bin/bash"};
  testing::ScopedEnv homeVar_{"HOME", home_.Path().c_str()};
  testing::ScopedEnv termVar_{"TERM", "dumb"};
  int near_ = -1;
  int far_ = -1;
  std::string output_;
  size_t seen_ = 0;
  int settles_ = 0;
  std::string result_ = "not run";
  TerminalSize endSize_;
  std::atomic<bool> done_ = false;
  std::thread shell_;

 private:
  void Start(const ShellTerminal& terminal) {
    shell_ = std::thread([this, terminal] {
      const ShellEnd end = RunShell(far_, far_, terminal);
      result_ = end.failure;
      endSize_ = end.size;
      done_ = true;
    });
  }
};

// Ctrl-C and Ctrl-Z reach the shell's foreground job only; `fg`, `jobs` and
// background jobs work; the sysop's terminal keeps its raw mode and is nobody's
// controlling terminal; `exit` ends the shell.
TEST_F(ShellRelayTest, JobControlOnATerminalOfItsOwn) {
  ClearHangupForTest();
  StartOnPty();
  ASSERT_TRUE(Type(kLongJob));
  ASSERT_TRUE(Await("WAITING-9"));
  ASSERT_TRUE(Settle(true)) << output_;

  ASSERT_TRUE(Type(kLongJob));
  ASSERT_TRUE(Await("WAITING-9"));
  ASSERT_TRUE(Type("\x1a"));
  ASSERT_TRUE(Await("Stopped")) << output_;
  ASSERT_TRUE(Settle(false)) << output_;
  ASSERT_TRUE(Type("fg\r"));
  ASSERT_TRUE(Await("exec sleep 100"));  // fg names the job it resumes
  ASSERT_TRUE(Settle(true)) << output_;
  ASSERT_TRUE(Type("sleep 100 &\rjobs\r"));
  ASSERT_TRUE(Await("Running")) << output_;
  ASSERT_TRUE(Type("kill %1; echo \"TTY-$((2*2)) $(tty) .\"\r"));
  ASSERT_TRUE(Await("TTY-4 "));
  const size_t from = seen_;
  ASSERT_TRUE(Await(" ."));
  const std::string shellTerminal = output_.substr(from, seen_ - 2 - from);
  EXPECT_EQ(shellTerminal.rfind("/dev/pts/", 0), 0u) << shellTerminal;
  EXPECT_NE(shellTerminal, ttyname(far_));

  termios mode{};
  ASSERT_EQ(tcgetattr(far_, &mode), 0);
  EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(tcgetsid(far_), -1);
  ASSERT_TRUE(Exit()) << output_;
  EXPECT_EQ(result_, "");
  EXPECT_FALSE(HangupSignalled());
  EXPECT_EQ(output_.find("job control"), std::string::npos) << output_;
  EXPECT_EQ(output_.find("terminal process group"), std::string::npos) << output_;
}

// A watch client on a socket: the shell's terminal starts at the size the
// console knows, and a size report sent in-band resizes it instead of
// reaching the shell as keys; the size last known comes back for the
// console's note. The shell gets the watcher's TERM, not the door's.
TEST_F(ShellRelayTest, OnASocketTheSizeComesInBand) {
  StartOnSocket({.size = {30, 100}, .term = "vt220"});
  ASSERT_TRUE(Type("echo \"T=$TERM\"; stty size\r"));
  ASSERT_TRUE(Await("T=vt220")) << output_;
  ASSERT_TRUE(Await("30 100")) << output_;
  ASSERT_TRUE(Type("\x1b[8;40;120tstty size\r"));
  ASSERT_TRUE(Await("40 120")) << output_;
  ASSERT_TRUE(Exit());
  EXPECT_EQ(result_, "");
  EXPECT_EQ(endSize_, (TerminalSize{40, 120}));
}

TEST(ShellProcessTest, TermOfTheShell) {
  EXPECT_EQ(ShellTerm("vt220"), "vt220");
  {
    testing::ScopedEnv term("TERM", "screen");
    EXPECT_EQ(ShellTerm(""), "screen");
  }
  testing::ScopedEnv term("TERM", nullptr);
  EXPECT_EQ(ShellTerm(""), "xterm");
}

TEST_F(ShellRelayTest, SysopGoingAwayHangsTheShellUp) {
  StartOnSocket({});
  ASSERT_TRUE(Type("echo UP-$((4*4))\r"));
  ASSERT_TRUE(Await("UP-16"));
  close(near_);
  near_ = -1;
  shell_.join();  // RunShell returns: the shell was hung up
  EXPECT_EQ(result_, "");
}

TEST(ShellProcessTest, ErrorsAreReported) {
  EXPECT_EQ(RunShell(-1, 1, {}).failure, "no terminal for the shell");
  testing::ScopedEnv shell("SHELL", "/nonexistent/shell");
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_EQ(RunShell(ends[1], ends[1], {}).failure, "cannot run the shell /nonexistent/shell: No such file or directory");
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace tovrak::platform
