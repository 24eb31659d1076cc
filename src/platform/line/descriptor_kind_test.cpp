/*
 * Builds a real descriptor of each kind (pipe, socket pairs, an unconnected socket, a
 * pseudo-terminal, a temporary file, a directory, /dev/null, a closed number) and checks both the
 * kind found and its log phrase.
 */
#include "platform/line/descriptor_kind.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "testing/scoped_pty.h"

namespace tovrak::platform {
namespace {

// Each kind a host may hand over, made for real.
TEST(DescriptorKindTest, TellsEveryKindApart) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  int datagrams[2];
  // A datagram pair has a peer yet must still be kOtherSocket, which tests the stream-type check
  // on its own.
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, datagrams), 0);
  // A fresh stream socket has no peer, so getpeername fails for it.
  const int unconnected = socket(AF_UNIX, SOCK_STREAM, 0);
  const testing::ScopedPty pty;
  ASSERT_TRUE(pty.ok());
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  const int null = open("/dev/null", O_RDWR);
  // Duplicating and then closing gives a number that is free at that moment; the checks below take
  // it as not open.
  const int closed = dup(null);
  close(closed);

  const struct {
    int fd;
    DescriptorKind kind;
    const char* shown;
  } cases[] = {
      {pty.slave(), DescriptorKind::kTerminal, "a terminal"},
      {pair[0], DescriptorKind::kConnectedSocket, "a connected stream socket"},
      {datagrams[0], DescriptorKind::kOtherSocket, "a socket that is not a connected stream"},
      {unconnected, DescriptorKind::kOtherSocket, "a socket that is not a connected stream"},
      {pipeFds[1], DescriptorKind::kPipe, "a pipe"},
      {fileno(file), DescriptorKind::kRegularFile, "a regular file"},
      {directory, DescriptorKind::kDirectory, "a directory"},
      {null, DescriptorKind::kOther, "a device that is no terminal"},
      {closed, DescriptorKind::kNotOpen, "not open"},
      {-1, DescriptorKind::kNotOpen, "not open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(KindOfDescriptor(c.fd), c.kind);
    EXPECT_EQ(DescribeKind(KindOfDescriptor(c.fd)), c.shown);
  }
  // The already closed number and the pty's descriptors are left out here; the pty's are left to
  // its own object.
  for (const int fd : {pipeFds[0], pipeFds[1], pair[0], pair[1], datagrams[0], datagrams[1], unconnected, directory,
                       null}) {
    close(fd);
  }
  fclose(file);
}

}  // namespace
}  // namespace tovrak::platform
