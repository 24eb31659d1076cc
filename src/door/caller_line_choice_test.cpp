#include "door/caller_line_choice.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/fault.h"
#include "testing/line_io.h"
#include "testing/scoped_pty.h"

namespace tovrak {
namespace {

using testing::ReadFar;

// The caller's socket handed over by DOOR32.SYS; the test is the host's far end.
class CallerLineChoiceTest : public testing::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0);
    info_.dropFilePath = "/bbs/node2/door32.sys";
  }
  void TearDown() override {
    close(pair_[0]);
    close(pair_[1]);
    LineTest::TearDown();
  }
  void Hand(HandedLine kind, int fd) {
    info_.handedLine = kind;
    info_.handedFd = fd;
  }
  // What one write of 0xFF and a closing "z" through the line chosen puts on
  // the far end.
  std::string SentFor(const std::string& portSetting) {
    auto line = OpenRunCallerLine(info_, {portSetting}, -1, clock_).line;
    EXPECT_TRUE(line->Write("\xFFz"));
    line.reset();
    std::string got;
    while (got.empty() || got.back() != 'z') {
      const std::string byte = ReadFar(pair_[1], 1);
      if (byte.empty()) break;
      got += byte;
    }
    return got;
  }

  int pair_[2] = {-1, -1};
  CallerInfo info_;
};

// The handed socket is telnet (0xFF doubled) and left blocking as found;
// TOVRAK_PORT still decides when it is set.
TEST_F(CallerLineChoiceTest, HandedSocketIsATelnetLineUnlessTovrakPortNamesOne) {
  Hand(HandedLine::kTelnet, pair_[0]);
  const int flagsBefore = fcntl(pair_[0], F_GETFL);
  EXPECT_EQ(SentFor(""), "\xFF\xFFz");
  EXPECT_EQ(fcntl(pair_[0], F_GETFL), flagsBefore);
  EXPECT_EQ(SentFor("fd:" + std::to_string(pair_[0])), "\xFFz");

  EXPECT_EQ(CallerLineDescriptor(info_, {}), pair_[0]);
  EXPECT_EQ(CallerLineDescriptor(info_, {"telnet:9"}), 9);
  EXPECT_EQ(CallerLineDescriptor(info_, {"/dev/ttyS0"}), std::nullopt);
  Hand(HandedLine::kNone, 5);
  EXPECT_EQ(CallerLineDescriptor(info_, {}), std::nullopt);
  Hand(HandedLine::kTelnet, -1);  // no handle: standard input and output
  EXPECT_EQ(CallerLineDescriptor(info_, {}), std::nullopt);
  Hand(HandedLine::kLocal, 5);
  EXPECT_EQ(CallerLineDescriptor(info_, {}), std::nullopt);
}

// A serial handle may be a terminal or a connected socket, a telnet handle
// only a connected socket; the socket's own framing follows the comm type.
TEST_F(CallerLineChoiceTest, EachCommTypeTakesTheDescriptorsItNeeds) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  Hand(HandedLine::kSerial, pty.slave());
  EXPECT_NE(OpenRunCallerLine(info_, {}, -1, clock_).line, nullptr);
  Hand(HandedLine::kSerial, pair_[0]);
  EXPECT_EQ(SentFor(""), "\xFFz");
}

// Anything else is fault 68 naming the drop file, the descriptor and what it
// is, before a byte is written to it.
TEST_F(CallerLineChoiceTest, DescriptorOfTheWrongKindIsFault68) {
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  const int console = open(ttyname(pty.slave()), O_RDWR | O_NOCTTY);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  const int unconnected = socket(AF_UNIX, SOCK_STREAM, 0);
  const int closed = dup(pair_[0]);
  close(closed);
  const struct {
    HandedLine kind;
    int fd;
    std::string detail;
  } cases[] = {
      {HandedLine::kTelnet, closed, "comm type 2, handle " + std::to_string(closed) + ": descriptor " + std::to_string(closed) + " is not open"},
      {HandedLine::kTelnet, fileno(file), "is a regular file, not a connected stream socket"},
      {HandedLine::kTelnet, pipeFds[1], "is a pipe, not a connected stream socket"},
      {HandedLine::kTelnet, pty.slave(), "is a terminal, not a connected stream socket"},
      {HandedLine::kTelnet, unconnected, "is a socket that is not a connected stream"},
      {HandedLine::kSerial, pipeFds[1], "comm type 1, handle"},
      {HandedLine::kSerial, -2, "is not open"},
      {HandedLine::kSerial, pty.slave(), "is the sysop's console"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    Hand(c.kind, c.fd);
    try {
      OpenRunCallerLine(info_, {}, console, clock_);
      ADD_FAILURE() << "opened";
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), platform::kFaultDeviceUnavailable);
      const std::string what = fault.what();
      EXPECT_NE(what.find("/bbs/node2/door32.sys"), std::string::npos) << what;
      EXPECT_NE(what.find(c.detail), std::string::npos) << what;
    }
  }
  EXPECT_EQ(ftell(file), 0);
  fclose(file);
  for (const int fd : {pipeFds[0], pipeFds[1], unconnected, console}) close(fd);
}

// --port on the command line wins over TOVRAK_PORT, and errors name it.
TEST(ChoosePortTest, CommandLineWinsOverTheEnvironment) {
  const struct {
    std::optional<std::string> option;
    std::string environment;
    std::string value;
    std::string source;
  } cases[] = {
      {"tcp:127.0.0.1:2323", "fd:3", "tcp:127.0.0.1:2323", "--port"},
      {std::nullopt, "fd:3", "fd:3", "TOVRAK_PORT"},
      {std::nullopt, "", "", "TOVRAK_PORT"},
  };
  for (const auto& c : cases) {
    const platform::PortSetting port = ChoosePort(c.option, c.environment);
    EXPECT_EQ(port.value, c.value);
    EXPECT_EQ(port.source, c.source);
  }
}

}  // namespace
}  // namespace tovrak
