// Hosts whose caller is on a line the door opens itself. A host that listens
// on a port for its door and gives the caller to the connection that comes
// in, raw (ENiGMA's "io: socket" doors): the test is the host, which passes
// the port in the door's arguments (--port=tcp:127.0.0.1:PORT), and the
// caller, who plays a whole game over the door's connection; another caller
// hangs up in the middle of one. A host with a modem: TOVRAK_PORT names the
// serial device, here a pseudo-terminal whose far side is the caller.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "testing/scoped_pty.h"

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr int kMaxRolls = 400;
constexpr int kConnectGuardMs = 30000;  // a guard against hanging only
// A whole game's pauses (a second or two each roll) on a clock 30 times as
// fast: a few game minutes pass.
constexpr int kWholeGameClockFactor = 30;
constexpr std::chrono::minutes kWholeGameGuard{3};
constexpr int kWholeGameMinutes = 20;

// The host's listener on a free loopback port.
class Listener {
 public:
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (fd_ < 0 || bind(fd_, any, length) != 0 || listen(fd_, 1) != 0 || getsockname(fd_, any, &length) != 0) {
      throw std::runtime_error("no loopback listener");
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  std::string Spec() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
  // The door's connection, or -1 when none came.
  int Accept() const {
    pollfd in{fd_, POLLIN, 0};
    if (poll(&in, 1, kConnectGuardMs) != 1) return -1;
    return accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }

 private:
  int fd_;
  int port_ = 0;
};

// The door's descriptor whose link in /proc satisfies `wanted`, waited for
// while the door opens it; -1 when none comes.
int DoorFd(pid_t door, const std::function<bool(const std::string&)>& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectGuardMs);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator("/proc/" + std::to_string(door) + "/fd", error)) {
      if (wanted(fs::read_symlink(entry.path(), error).string())) return std::stoi(entry.path().filename().string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// The door's connection: its only socket.
int DoorSocket(pid_t door) {
  return DoorFd(door, [](const std::string& link) { return link.starts_with("socket:"); });
}

class PortHostE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  // The door started as the host starts it, connected, the caller on its
  // connection. TOVRAK_PORT names another line: the command line wins.
  void StartConnected(int clock_factor = 10) {
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()));
    command.clock_factor = clock_factor;
    command.args.push_back("--port=" + listener_.Spec());
    command.env.push_back("TOVRAK_PORT=fd:99");
    runner_.Start(command);
    caller_fd_ = listener_.Accept();
    ASSERT_GE(caller_fd_, 0) << "the door did not connect";
    runner_.TalkThrough(caller_fd_, DoorSocket(runner_.pid()));
  }
  void TearDown() override {
    if (caller_fd_ >= 0) close(caller_fd_);
  }

  BbsTree tree_;
  Listener listener_;
  PtyRunner runner_;
  int caller_fd_ = -1;
};

TEST_F(PortHostE2eTest, PlaysAWholeGameOverTheDoorsConnection) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "a whole game needs faketime to pass its pauses quickly";
  ASSERT_NO_FATAL_FAILURE(StartConnected(kWholeGameClockFactor));
  Caller caller(runner_, InputEncoding::kCp437, kWholeGameGuard);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  ASSERT_TRUE(caller.Answer("N", kTurn)) << caller.Report();
  // The turn's keys stay on the screen when the game ends: its end is looked for first.
  constexpr std::size_t kNextTurn = 2;
  std::optional<std::size_t> next = kNextTurn;
  for (int roll = 0; roll < kMaxRolls && next == kNextTurn; ++roll) {
    next = caller.AnswerAny("\r", {kWon, kLost, kTurn});
  }
  ASSERT_TRUE(next.has_value() && *next != kNextTurn) << "the game did not end. " << caller.Report();
  ASSERT_TRUE(caller.Await(kAnotherGame)) << caller.Report();
  ASSERT_TRUE(ContinueToFarewell(caller, "N", kReloads));
  const PtyExit run = caller.Finish();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile(), kWholeGameMinutes);
  // The door closed its end: the host reads the end of the connection.
  char byte = 0;
  EXPECT_EQ(read(caller_fd_, &byte, 1), 0);
}

TEST_F(PortHostE2eTest, AHangUpEndsTheRunWithTheDropFileWrittenBack) {
  ASSERT_NO_FATAL_FAILURE(StartConnected());
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  ASSERT_TRUE(caller.Answer("N", kTurn)) << caller.Report();
  runner_.HangUp();
  const PtyExit run = runner_.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  tree_.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
}

// Nobody listening: fault 68 naming the port, and the caller's day untouched.
TEST_F(PortHostE2eTest, NoListenerIsFault68) {
  const std::string spec = Listener().Spec();  // closed again at once
  PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()));
  command.args.push_back("--port=" + spec);
  runner_.Start(command);
  const PtyExit run = runner_.Wait();
  EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
  ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", "Quorvane: ERROR #  68  in Line 0  ON ");
  const std::string log = ReadFile(tree_.DoorDir() / "TOVRAK.LOG");
  EXPECT_NE(log.find("--port " + spec + ": cannot connect: Connection refused"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(tree_.DoorDir() / "TOVRAK.USR"));
  EXPECT_EQ(ReadFile(tree_.DropFile()), tree_.host_drop_file());
}

// The modem's device, a pseudo-terminal here: the door sets it raw while it
// runs and gives its settings back, and never hangs it up.
TEST(SerialHostE2eTest, PlaysOverTheDeviceTovrakPortNames) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  const testing::ScopedPty pty;  // the master end is the modem
  ASSERT_TRUE(pty.ok());
  const int modem = pty.master();
  const int device = pty.slave();
  const std::string& name = pty.SlavePath();
  // Only the door's own descriptor of the device may be there to find.
  fcntl(modem, F_SETFD, FD_CLOEXEC);
  fcntl(device, F_SETFD, FD_CLOEXEC);
  termios before{};
  ASSERT_EQ(tcgetattr(device, &before), 0);
  BbsTree tree;
  PtyCommand command = tree.DoorCommand(BbsTree::WriteConfig(tree.DoorDir(), tree.ConfigLines()));
  command.env.push_back("TOVRAK_PORT=" + name);
  PtyRunner runner;
  runner.Start(command);
  // The door's first bytes on the device: it holds it for good now.
  pollfd first_bytes{modem, POLLIN, 0};
  ASSERT_EQ(poll(&first_bytes, 1, kConnectGuardMs), 1) << "nothing came on " << name;
  const int door_fd = DoorFd(runner.pid(), [&name](const std::string& link) { return link == name; });
  ASSERT_GE(door_fd, 0) << "the door did not open " << name;
  runner.TalkThrough(modem, door_fd);
  Caller caller(runner, InputEncoding::kCp437);
  const PtyExit run = DeclineQuitAndLeave(caller, kReloads);
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  tree.ExpectDropFileWrittenBack(BbsTree::ExpectedDropFile());
  termios after{};
  ASSERT_EQ(tcgetattr(device, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  close(device);
  close(modem);
}

}  // namespace
}  // namespace tovrak::e2e
