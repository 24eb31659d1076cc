#include "door/caller_line_choice.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/fault.h"
#include "testing/line_io.h"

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
    auto line = OpenRunCallerLine(info_, portSetting, -1, clock_);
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

  EXPECT_EQ(CallerLineDescriptor(info_, ""), pair_[0]);
  EXPECT_EQ(CallerLineDescriptor(info_, "telnet:9"), 9);
  EXPECT_EQ(CallerLineDescriptor(info_, "/dev/ttyS0"), std::nullopt);
  Hand(HandedLine::kNone, 5);
  EXPECT_EQ(CallerLineDescriptor(info_, ""), std::nullopt);
}

TEST_F(CallerLineChoiceTest, HandleThatIsNotOpenOrIsTheConsoleIsFault68) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const int console = open(ttyname(slave), O_RDWR | O_NOCTTY);
  const int closed = dup(pair_[0]);
  close(closed);
  const struct {
    HandedLine kind;
    int fd;
    const char* detail;
  } cases[] = {
      {HandedLine::kTelnet, closed, "is not open"},
      {HandedLine::kSerial, -1, "is not open"},
      {HandedLine::kSerial, slave, "is the sysop's console"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    Hand(c.kind, c.fd);
    try {
      OpenRunCallerLine(info_, "", console, clock_);
      ADD_FAILURE() << "opened";
    } catch (const platform::Fault& fault) {
      EXPECT_EQ(fault.Number(), platform::kFaultDeviceUnavailable);
      const std::string what = fault.what();
      EXPECT_NE(what.find("/bbs/node2/door32.sys"), std::string::npos) << what;
      EXPECT_NE(what.find(c.detail), std::string::npos) << what;
    }
  }
  close(console);
  close(slave);
  close(master);
}

}  // namespace
}  // namespace tovrak
