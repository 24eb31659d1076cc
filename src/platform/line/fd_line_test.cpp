#include "platform/line/fd_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "testing/line_io.h"

namespace tovrak::platform {
namespace {

using namespace std::string_literals;
using testing::Before;
using testing::Deadline;
using testing::GiveUpTime;
using testing::NonBlocking;
using testing::ReadFar;
using testing::ReadFromLine;
using testing::WaitReadable;

// Everything the line receives until its descriptor holds nothing more, so
// that each piece the far side sends arrives in a read of its own.
std::string DrainLine(CallerLine& line) {
  std::string got;
  for (const Deadline giveUp = GiveUpTime(); Before(giveUp);) {
    if (const auto byte = line.ReadByte()) {
      got.push_back(static_cast<char>(*byte));
      continue;
    }
    int pending = 0;
    if (ioctl(line.InputFd(), FIONREAD, &pending) != 0 || pending == 0) break;
  }
  return got;
}

void WriteFar(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A raw line over two pipes: the caller writes into `in`, reads from `out`.
class PipeLineTest : public testing::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(pipe(in_), 0);
    ASSERT_EQ(pipe(out_), 0);
  }
  void TearDown() override {
    for (int* fd : {&in_[0], &in_[1], &out_[0], &out_[1]}) CloseFd(*fd);
    LineTest::TearDown();
  }
  int in_[2] = {-1, -1};
  int out_[2] = {-1, -1};
};

// Basic: bytes pass both ways untouched, 0xFF and CR NUL included.
TEST_F(PipeLineTest, PassesBytesUnchanged) {
  FdLine line(in_[0], out_[1], false, clock_);
  EXPECT_EQ(line.Status(), 0x1954);
  EXPECT_EQ(line.InputFd(), in_[0]);
  EXPECT_EQ(line.ReadByte(), std::nullopt);

  const std::string bytes = "A\xFF\r\0\r\n\x1B[0m"s;
  WriteFar(in_[1], bytes);
  EXPECT_EQ(ReadFromLine(line, bytes.size()), bytes);
  EXPECT_TRUE(line.Write(bytes));
  EXPECT_EQ(ReadFar(out_[0], bytes.size()), bytes);
  EXPECT_FALSE(line.CarrierLost());
}

// The descriptors are non-blocking while the line holds them; Close gives
// their flags back and keeps them open, and the line can be used again.
TEST_F(PipeLineTest, CloseGivesFlagsBackAndLineStaysUsable) {
  FdLine line(in_[0], out_[1], false, clock_);
  EXPECT_TRUE(NonBlocking(in_[0]));
  EXPECT_TRUE(NonBlocking(out_[1]));

  line.Close();
  EXPECT_FALSE(NonBlocking(in_[0]));
  EXPECT_FALSE(NonBlocking(out_[1]));
  EXPECT_GE(fcntl(in_[0], F_GETFD), 0);
  EXPECT_EQ(line.Status(), 0x1954);

  EXPECT_TRUE(line.Write("again"));
  EXPECT_TRUE(NonBlocking(out_[1]));
  EXPECT_EQ(ReadFar(out_[0], 5), "again");
}

// A byte waiting while the caller is still there is no carrier loss, and
// looking for loss does not consume it.
TEST_F(PipeLineTest, PendingInputIsNotLoss) {
  FdLine line(in_[0], out_[1], false, clock_);
  WriteFar(in_[1], "k");
  EXPECT_FALSE(line.CarrierLost());
  EXPECT_FALSE(line.CarrierLost());
  EXPECT_EQ(ReadFromLine(line, 1), "k");
}

// The caller closes the sending side: seen by CarrierLost without a read,
// and by a read that meets end of file.
TEST_F(PipeLineTest, FarSenderClosedIsCarrierLoss) {
  {
    FdLine line(in_[0], out_[1], false, clock_);
    CloseFd(in_[1]);
    EXPECT_TRUE(line.CarrierLost());
    EXPECT_EQ(line.Status(), 0);
    EXPECT_FALSE(line.Write("x"));
  }
  FdLine reader(in_[0], out_[1], false, clock_);
  EXPECT_EQ(reader.ReadByte(), std::nullopt);
  EXPECT_EQ(reader.Status(), 0);
  EXPECT_TRUE(reader.CarrierLost());
}

// The caller closes the receiving side: a write fails (without SIGPIPE
// ending the process), and CarrierLost sees it even with nothing written.
TEST_F(PipeLineTest, FarReceiverClosedIsCarrierLoss) {
  CloseFd(out_[0]);
  FdLine writer(in_[0], out_[1], false, clock_);
  EXPECT_FALSE(writer.Write("lost"));
  EXPECT_TRUE(writer.CarrierLost());

  FdLine idle(in_[0], out_[1], false, clock_);
  EXPECT_TRUE(idle.CarrierLost());
  EXPECT_EQ(idle.Status(), 0);
}

TEST_F(PipeLineTest, PurgeDiscardsBufferedAndPendingInput) {
  FdLine line(in_[0], out_[1], false, clock_);
  WriteFar(in_[1], "abc");
  EXPECT_EQ(ReadFromLine(line, 1), "a");  // "bc" now sits in the line's buffer
  WriteFar(in_[1], "def");
  line.PurgeInput();
  EXPECT_EQ(line.ReadByte(), std::nullopt);
  WriteFar(in_[1], "g");
  EXPECT_EQ(ReadFromLine(line, 1), "g");
  EXPECT_FALSE(line.CarrierLost());
}

// A write that can make no progress for 60 s is carrier loss. Nobody reads
// the pipe; the fake clock moves on by each wait instead of sleeping.
TEST_F(PipeLineTest, WriteWithoutProgressFor60SecondsIsCarrierLoss) {
  FakeClock fake;
  FdLine line(in_[0], out_[1], false, fake);
  const int64_t start = fake.MonotonicMs();
  EXPECT_FALSE(line.Write(std::string(1 << 20, 'x')));
  EXPECT_GE(fake.MonotonicMs() - start, FdLine::kStallLimitMs);
  EXPECT_TRUE(line.CarrierLost());
}

TEST_F(PipeLineTest, HangupSignalIsCarrierLoss) {
  FdLine line(in_[0], out_[1], false, clock_);
  EXPECT_FALSE(line.CarrierLost());
  raise(SIGHUP);
  EXPECT_TRUE(line.CarrierLost());
  EXPECT_FALSE(line.Write("x"));
  EXPECT_EQ(line.Status(), 0);
}

// Descriptors that are not open make a line that is absent, not a crash.
TEST_F(PipeLineTest, ClosedDescriptorsGiveAnAbsentLine) {
  const int readFd = in_[0];
  const int writeFd = out_[1];
  CloseFd(in_[0]);
  CloseFd(out_[1]);
  FdLine line(readFd, writeFd, false, clock_);
  EXPECT_EQ(line.Status(), 0);
  EXPECT_TRUE(line.CarrierLost());
  EXPECT_FALSE(line.Write("x"));
  EXPECT_EQ(line.ReadByte(), std::nullopt);
  line.PurgeInput();
  line.Close();
}

// A line over one end of a socket pair; the caller holds the other end.
class SocketLineTest : public testing::LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0);
  }
  void TearDown() override {
    CloseFd(pair_[0]);
    CloseFd(pair_[1]);
    LineTest::TearDown();
  }
  int& door() { return pair_[0]; }
  int& caller() { return pair_[1]; }
  int pair_[2] = {-1, -1};
};

// Telnet commands are removed even when split between reads; CR NUL and
// CR LF arrive as CR.
TEST_F(SocketLineTest, TelnetInputIsFiltered) {
  auto line = OpenFdLine(door(), true, clock_);
  const std::pair<std::string, std::string> pieces[] = {
      {"a\xFF", "a"},
      {"\xFD", ""},
      {"\x01" "b\xFF\xFA\x1F\x00"s, "b"},
      {"\x50\x00\x19\xFF"s, ""},
      {"\xF0" "c\xFF", "c"},
      {"\xFF\r", "\xFF\r"},
      {"\0d\r"s, "d\r"},
      {"\ne", "e"},
  };
  for (const auto& [sent, data] : pieces) {
    SCOPED_TRACE(::testing::PrintToString(sent));
    WriteFar(caller(), sent);
    EXPECT_EQ(DrainLine(*line), data);
  }
}

TEST_F(SocketLineTest, TelnetOutputDoublesIac) {
  auto line = OpenFdLine(door(), true, clock_);
  EXPECT_TRUE(line->Write("x\xFFy\r\n"));
  EXPECT_EQ(ReadFar(caller(), 6), "x\xFF\xFFy\r\n");
}

// A purge that cuts a telnet command in half does not turn its rest into keys.
TEST_F(SocketLineTest, PurgeKeepsTelnetFraming) {
  auto line = OpenFdLine(door(), true, clock_);
  WriteFar(caller(), "xy\xFF");
  EXPECT_EQ(ReadFromLine(*line, 1), "x");
  line->PurgeInput();
  WriteFar(caller(), "\xFB\x01k");
  EXPECT_EQ(ReadFromLine(*line, 1), "k");
}

// The caller hangs up while the door neither reads nor writes; then a write
// to the closed socket fails without SIGPIPE ending the process.
TEST_F(SocketLineTest, PeerClosedIsCarrierLoss) {
  auto idle = OpenFdLine(door(), false, clock_);
  auto writer = OpenFdLine(door(), false, clock_);
  EXPECT_FALSE(idle->CarrierLost());
  CloseFd(caller());
  EXPECT_TRUE(idle->CarrierLost());
  EXPECT_FALSE(writer->Write("hello"));
  EXPECT_TRUE(writer->CarrierLost());
}

// A write far larger than the socket buffer, to a caller who reads slowly,
// arrives whole.
TEST_F(SocketLineTest, LargeWriteToSlowReaderCompletes) {
  auto line = OpenFdLine(door(), false, clock_);
  std::string bytes(2 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  std::string received;
  std::thread reader([&] {
    char chunk[8192];
    for (const Deadline giveUp = GiveUpTime(); received.size() < bytes.size() && Before(giveUp);) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      WaitReadable(caller());
      const ssize_t n = read(caller(), chunk, sizeof chunk);
      if (n > 0) received.append(chunk, static_cast<size_t>(n));
    }
  });
  const bool written = line->Write(bytes);
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_TRUE(received == bytes) << received.size() << " of " << bytes.size() << " bytes arrived";
}

TEST_F(SocketLineTest, InheritedDescriptorIsNotPassedToChildren) {
  auto line = OpenFdLine(door(), false, clock_);
  EXPECT_NE(fcntl(door(), F_GETFD) & FD_CLOEXEC, 0);
}

}  // namespace
}  // namespace tovrak::platform
