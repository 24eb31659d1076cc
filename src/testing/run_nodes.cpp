#include "testing/run_nodes.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/fault.h"

namespace tovrak::testing {
namespace {

// A child's life: wait for the start, run, report how it went as the exit code.
[[noreturn]] void RunChild(int start, int index, const std::function<void(int node)>& node) {
  char go = 0;
  if (read(start, &go, 1) != 1) _exit(kNodeNotStarted);
  try {
    node(index);
  } catch (const platform::Fault&) {
    _exit(kNodeFaulted);
  } catch (...) {
    _exit(kNodeThrew);
  }
  _exit(0);
}

int ExitCode(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kNodeSignalBase + WTERMSIG(status);
}

}  // namespace

std::vector<int> RunNodes(int count, const std::function<void(int node)>& node) {
  int start[2];
  if (pipe(start) != 0) return {};
  std::vector<pid_t> children;
  for (int i = 0; i < count; ++i) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      RunChild(start[0], i, node);
    }
    children.push_back(child);
  }
  close(start[0]);
  // One byte per node: all are released at once.
  const std::string go(static_cast<size_t>(count), 'g');
  if (write(start[1], go.data(), go.size()) != static_cast<ssize_t>(go.size())) ADD_FAILURE() << "no start";
  close(start[1]);
  std::vector<int> codes;
  for (const pid_t child : children) codes.push_back(ExitCode(child));
  return codes;
}

}  // namespace tovrak::testing
