// A BBS host that hands the caller's socket to the door, as hosts for native
// doors do: the test is the host, which accepts a telnet caller on loopback,
// writes door32.sys naming the accepted socket's descriptor and starts the
// real door with that descriptor inherited (standard input is /dev/null); the
// test is also the caller, who negotiates as telnet clients do and plays a
// few rolls of a game. Afterwards the socket is the host's again, as it was.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr std::string_view kBackAtTheBbs = "Back at the BBS.\r\n";
// Telnet negotiations a client sends: DO ECHO, WILL SUPPRESS-GO-AHEAD, and a
// terminal type (SB TTYPE IS "ANSI" SE).
constexpr std::string_view kNegotiation = "\xFF\xFD\x01\xFF\xFB\x03\xFF\xFA\x18\x00" "ANSI\xFF\xF0"sv;
constexpr int kRolls = 3;

// A connected pair of TCP sockets on loopback: the host's accepted end and
// the caller's, both closed on exec (the door gets the host's end by its
// number, as PtyCommand.line_fd hands it over).
class LoopbackCall {
 public:
  LoopbackCall() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (listener < 0 || bind(listener, any, length) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, any, &length) != 0) {
      throw std::runtime_error("no loopback listener");
    }
    caller_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (caller_ < 0 || connect(caller_, any, length) != 0) throw std::runtime_error("no connection");
    host_ = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    close(listener);
    if (host_ < 0) throw std::runtime_error("no accepted connection");
  }
  ~LoopbackCall() {
    close(caller_);
    close(host_);
  }
  LoopbackCall(const LoopbackCall&) = delete;
  LoopbackCall& operator=(const LoopbackCall&) = delete;

  int host() const { return host_; }
  int caller() const { return caller_; }

  // What the caller receives until `text` has come, within a guard.
  std::string CallerReceives(std::string_view text) const {
    std::string received;
    for (int waits = 0; received.find(text) == std::string::npos && waits < 100; ++waits) {
      pollfd in{caller_, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(caller_, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
    }
    return received;
  }

 private:
  int host_ = -1;
  int caller_ = -1;
};

// The eleven lines a host writes: a telnet caller on `handle`.
std::string Door32Sys(int handle) { return e2e::Door32Sys(2, handle); }

// Declines the instructions with telnet negotiations ahead of the key, rolls
// a few times (ENTER as telnet sends it, CR NUL), quits and leaves.
void PlayAFewRolls(Caller& caller) {
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << "no instructions prompt. " << caller.Report();
  ASSERT_TRUE(caller.Answer(std::string(kNegotiation) + "N", kTurn)) << "no game. " << caller.Report();
  EXPECT_TRUE(caller.screen().Contains("Zorvik Slambo")) << caller.Report();
  for (int roll = 1; roll <= kRolls; ++roll) {
    ASSERT_TRUE(caller.Answer(std::string("\r\0", 2), kTurn)) << "no turn after roll " << roll << ". " << caller.Report();
  }
  ASSERT_TRUE(caller.Answer("/", kQuitPrompt)) << caller.Report();
  ASSERT_TRUE(caller.Answer("Y", kAnotherGame)) << caller.Report();
  ContinueToFarewell(caller, "N", kReloads);
}

TEST(Door32HostE2eTest, PlaysOverTheHandedSocketAndGivesItBackToTheHost) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  BbsTree tree;
  LoopbackCall call;
  WriteFile(tree.NodeDir() / "door32.sys", Door32Sys(call.host()));
  std::vector<std::string> config = tree.ConfigLines();
  config.at(0) = (tree.NodeDir() / "DOOR32.SYS").string();
  const fs::path config_path = BbsTree::WriteConfig(tree.DoorDir(), config);
  const int flags_before = fcntl(call.host(), F_GETFL);

  PtyRunner runner;
  PtyCommand command{TOVRAK_BINARY, {config_path.string()}, {}, tree.DoorDir().string(), true};
  command.line_fd = call.host();
  command.caller_fd = call.caller();
  runner.Start(command);
  Caller caller(runner, InputEncoding::kCp437);
  PlayAFewRolls(caller);
  const PtyExit run = caller.Finish();

  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_TRUE(caller.screen().Contains("Thank you for using TOVRAK")) << caller.Report();
  EXPECT_EQ(fcntl(call.host(), F_GETFL), flags_before);
  // The host takes the call back: the socket is open and works both ways.
  ASSERT_EQ(write(call.host(), kBackAtTheBbs.data(), kBackAtTheBbs.size()),
            static_cast<ssize_t>(kBackAtTheBbs.size()));
  EXPECT_EQ(call.CallerReceives(kBackAtTheBbs), kBackAtTheBbs);
  ASSERT_EQ(write(call.caller(), "x", 1), 1);
  char back = 0;
  pollfd in{call.host(), POLLIN, 0};
  ASSERT_EQ(poll(&in, 1, 5000), 1);  // a guard against hanging only
  EXPECT_EQ(read(call.host(), &back, 1), 1);
  EXPECT_EQ(back, 'x');
  // DOOR32.SYS is never written back.
  EXPECT_EQ(ReadFile(tree.NodeDir() / "door32.sys"), Door32Sys(call.host()));
}

}  // namespace
}  // namespace tovrak::e2e
