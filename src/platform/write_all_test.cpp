#include "platform/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tovrak::platform {
namespace {

// More than a pipe holds at once, so the write goes in several parts while
// the reader drains it.
TEST(WriteAllTest, EverythingArrivesThroughPartialWrites) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string bytes(200000, 'z');
  std::string got;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    _exit(WriteAll(fds[1], bytes) == 0 ? 0 : 1);
  }
  close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(got, bytes);
}

TEST(WriteAllTest, FailuresAreTheirErrno) {
  EXPECT_EQ(WriteAll(-1, "x"), EBADF);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  EXPECT_EQ(WriteAll(full, "x"), ENOSPC);
  EXPECT_EQ(WriteAll(full, ""), 0);
  close(full);
}

}  // namespace
}  // namespace tovrak::platform
