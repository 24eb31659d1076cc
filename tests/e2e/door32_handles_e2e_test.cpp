// The descriptor a door32.sys names is checked before the door writes a
// byte: a host whose stdio doors have no handle (-1; ENiGMA, which passes
// the drop file and node as arguments) keeps the caller on standard input
// and output, a pseudo-terminal; a handle that is no line for its comm type (a
// host's log file, a pipe, standard output when it is a pipe) is fault 68
// with a TOVRAK.LOG line, and the caller's day loses no game.
#include "bbs_tree.h"
#include "caller.h"
#include "prompts.h"
#include "pty_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReloads = "Please wait while The Dugout BBS reloads.";
constexpr int kCommTelnet = 2;

class Door32HandlesE2eTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built"; }

  // The door as ENiGMA starts it: the node's door32.sys, which says
  // `comm_type` and `handle`, and the node in its arguments.
  PtyCommand DoorCommand(int comm_type, int handle) {
    drop_file_ = Door32Sys(comm_type, handle);
    WriteFile(DropFile(), drop_file_);
    const fs::path config = BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines());
    return PtyCommand{TOVRAK_BINARY, {config.string(), "--dropfile=" + DropFile().string(), "--node=1"}, {},
                      tree_.DoorDir().string(), true};
  }
  fs::path DropFile() const { return tree_.NodeDir() / "door32.sys"; }
  std::string Log() const {
    const fs::path log = tree_.DoorDir() / "TOVRAK.LOG";
    return fs::exists(log) ? ReadFile(log) : "";
  }

  BbsTree tree_;
  std::string drop_file_;
};

// ENiGMA's door32.sys for a stdio door: comm type 2, handle -1.
TEST_F(Door32HandlesE2eTest, NoHandleKeepsTheCallerOnStandardInputAndOutput) {
  PtyRunner runner;
  runner.Start(DoorCommand(kCommTelnet, -1));
  Caller caller(runner, InputEncoding::kCp437);
  const PtyExit run = DeclineQuitAndLeave(caller, kReloads);
  EXPECT_TRUE(run.exited && run.exit_code == 0) << HowItEnded(run);
  EXPECT_NE(Log().find(DropFile().string() + ", comm type 2, handle -1: the caller is on standard input and output "
                                             "(a terminal)"),
            std::string::npos)
      << Log();
  EXPECT_FALSE(fs::exists(tree_.DoorDir() / "QUORVA.ERR"));
  EXPECT_EQ(ReadFile(DropFile()), drop_file_);
}

// Each wrong handle: nothing reaches it, the run ends with fault 68 before
// the title, no player record is made and door32.sys stays as it was.
TEST_F(Door32HandlesE2eTest, HandleThatIsNoLineIsFault68AndCountsNoGame) {
  const std::string host_log_text = "host log line\n";
  const fs::path host_log = tree_.root() / "host.log";
  WriteFile(host_log, host_log_text);
  const int log_fd = open(host_log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK), 0);
  struct Case {
    const char* name;
    int handle;
    int line_fd;    // kept open in the child (standard input is then /dev/null)
    int stdout_fd;  // the child's standard output, or the terminal
    std::string logged;
  };
  const std::string pipe_fd = std::to_string(pipe_fds[1]);
  const Case cases[] = {
      {"the host's log file", log_fd, log_fd, -1,
       "descriptor " + std::to_string(log_fd) + " is a regular file, not a connected stream socket"},
      {"a pipe", pipe_fds[1], pipe_fds[1], -1, "descriptor " + pipe_fd + " is a pipe, not a connected stream socket"},
      {"standard output, a pipe", 1, -1, pipe_fds[1], "descriptor 1 is a pipe, not a connected stream socket"},
      {"no handle, standard input /dev/null", -1, pipe_fds[1], -1,
       "descriptor 0 is a device that is no terminal, not a terminal or a connected socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(tree_.DoorDir() / "TOVRAK.LOG");
    fs::remove(tree_.DoorDir() / "QUORVA.ERR");
    PtyCommand command = DoorCommand(kCommTelnet, c.handle);
    command.line_fd = c.line_fd;
    command.stdout_fd = c.stdout_fd;
    PtyRunner runner;
    runner.Start(command);
    const PtyExit run = runner.Wait();
    EXPECT_TRUE(run.exited && run.exit_code == 1) << HowItEnded(run);
    ExpectOneFaultLine(tree_.DoorDir() / "QUORVA.ERR", "Quorvane: ERROR #  68  in Line 0  ON ");
    EXPECT_NE(Log().find("Error 68 (Device unavailable): drop file " + DropFile().string() + ", comm type "),
              std::string::npos)
        << Log();
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_EQ(run.output.find("Zorvik"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(host_log), host_log_text);
    char byte = 0;
    EXPECT_EQ(read(pipe_fds[0], &byte, 1), -1) << "the door wrote into the pipe";
    EXPECT_FALSE(fs::exists(tree_.DoorDir() / "TOVRAK.USR"));
    EXPECT_EQ(ReadFile(DropFile()), drop_file_);
  }
  close(log_fd);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace tovrak::e2e
