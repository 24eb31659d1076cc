// Who may watch, and whom `tovrak watch` talks to, on a machine shared with
// other users: real doors and watchers, some run as another user (nobody, of
// the group nogroup). A member of the watch group watches but gets no shell;
// the door's own user gets one with its TERM; a socket served by another user
// is refused before anything is sent to it, and what a door sends for the
// listing reaches the terminal without its control bytes; a watch directory
// others may write in is refused by both ends; the socket's mode and group
// come from the umask and the directory, never from a change by path.
#include "bbs_tree.h"
#include "caller.h"
#include "console_rows.h"
#include "prompts.h"
#include "pty_runner.h"
#include "term_emulator.h"
#include "watcher.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kF5 = "\x1b[15~";
constexpr std::string_view kDetach = "\x1d";
constexpr uid_t kNobody = 65534;
constexpr std::string_view kShellRefused = "The shell (F5) is only for the door's own user and root.";

void MakeDir(const fs::path& path, mode_t mode, uid_t owner, gid_t group) {
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
  ASSERT_EQ(chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// A directory every user may enter, holding a copy of the door's program
// that every user may run (the build tree may be closed to them).
class PublicDir {
 public:
  PublicDir() {
    char pattern[] = "/tmp/tovrak-public-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::permissions(path_, fs::perms(0755));
    fs::copy_file(TOVRAK_BINARY, Program());
    fs::permissions(Program(), fs::perms(0755));
  }
  ~PublicDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  PublicDir(const PublicDir&) = delete;
  PublicDir& operator=(const PublicDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path Program() const { return path_ / "tovrak"; }

 private:
  fs::path path_;
};

// A listener of the test's own in the place of a door: bound as root, then
// (for another `uid`) made that user's before it listens, since a socket's
// peer credentials are those of whoever called listen(). It answers every
// connection with `answer` and reports the bytes it was sent.
class FakeDoor {
 public:
  FakeDoor(const fs::path& path, uid_t uid, const std::string& answer) : path_(path) {
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("pipe failed");
    child_ = fork();
    if (child_ == 0) {
      close(report[0]);
      Serve(path, uid, answer, report[1]);
    }
    close(report[1]);
    report_ = report[0];
    // Ready once the socket is there and listening.
    for (int tries = 0; tries < 200 && !Listening(); ++tries) usleep(10000);
  }
  ~FakeDoor() {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    close(report_);
    unlink(path_.c_str());
  }
  FakeDoor(const FakeDoor&) = delete;
  FakeDoor& operator=(const FakeDoor&) = delete;

  // The bytes the clients sent so far (each connection is reported once its
  // client has been quiet for a moment).
  size_t BytesReceived() {
    char buffer[256];
    pollfd p{report_, POLLIN, 0};
    for (ssize_t n; poll(&p, 1, 1000) > 0 && (n = read(report_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t i = 0; i < n; ++i) received_ += static_cast<uint8_t>(buffer[i]);
    }
    return received_;
  }

 private:
  bool Listening() const {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
  }

  // In the child: never returns. Each connection's received byte count goes
  // to `reportFd` as one byte (capped at 255); the readiness probe's is 0.
  [[noreturn]] static void Serve(const fs::path& path, uid_t uid, const std::string& answer, int reportFd) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(1);
    if (uid != 0 && (setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0)) _exit(1);
    if (listen(fd, 8) != 0) _exit(1);
    for (;;) {
      const int client = accept(fd, nullptr, nullptr);
      if (client < 0) continue;
      const std::string line = answer + "\n";
      if (send(client, line.data(), line.size(), MSG_NOSIGNAL) < 0) {
      }
      size_t got = 0;
      char buffer[256];
      pollfd p{client, POLLIN, 0};
      for (ssize_t n; poll(&p, 1, 300) > 0 && (n = read(client, buffer, sizeof buffer)) > 0;) got += static_cast<size_t>(n);
      const char count = static_cast<char>(got > 255 ? 255 : got);
      if (write(reportFd, &count, 1) < 0) {
      }
      close(client);
    }
  }

  fs::path path_;
  pid_t child_ = -1;
  int report_ = -1;
  size_t received_ = 0;
};

// `command` run as nobody, of the group nogroup and no other.
PtyCommand AsNobody(PtyCommand command) {
  std::vector<std::string> args = {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                                   "--clear-groups", "--", command.program};
  args.insert(args.end(), command.args.begin(), command.args.end());
  command.args = args;
  command.program = "setpriv";
  return command;
}

class WatchTrustE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run programs as another user";
  }

  void StartDoor(const fs::path& watchDir, const std::vector<std::string>& env) {
    PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()), false);
    command.env.push_back("TOVRAK_WATCH_DIR=" + watchDir.string());
    command.env.insert(command.env.end(), env.begin(), env.end());
    runner_.Start(command);
  }
  void HangUpAndWait() {
    runner_.HangUp();
    EXPECT_FALSE(runner_.Wait().timed_out);
  }

  BbsTree tree_;
  PublicDir public_;
  PtyRunner runner_;
};


// Types into the shell until `answer` shows: keys typed before the shell has
// started may be lost.
bool ShellAnswers(Watcher& watcher, std::string_view answer) {
  for (int tries = 0; tries < 10; ++tries) {
    if (!watcher.Send("echo T=$TERM U=$(id -u)\r")) return false;
    if (watcher.ReadUntilOr([answer](const TermEmulator& s) { return s.Contains(answer); },
                            std::chrono::milliseconds(1500))) {
      return true;
    }
  }
  return false;
}

TEST_F(WatchTrustE2eTest, GroupMemberWatchesWithoutAShellTheDoorsUserGetsOneWithItsTerm) {
  const group* watchers = getgrnam("nogroup");
  if (watchers == nullptr) GTEST_SKIP() << "no group nogroup here";
  const fs::path dir = public_.path() / "watch";
  MakeDir(dir, 02750, 0, watchers->gr_gid);
  StartDoor(dir, {"TOVRAK_WATCH_GROUP=nogroup", "TERM="});
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();

  {
    PtyCommand command = WatchCommand(dir, {"watch", "1"});
    command.program = public_.Program().string();
    Watcher member(AsNobody(command));
    ASSERT_TRUE(member.ReadUntil(SameAsCaller(caller))) << member.screen().Dump() << caller.Report();
    ASSERT_TRUE(member.Send(kF5));
    ASSERT_TRUE(member.AwaitText(kShellRefused)) << member.screen().Dump();
    ASSERT_TRUE(member.Send(kDetach));
    EXPECT_EQ(member.Wait().exit_code, 0);
  }
  // The caller saw nothing of it and plays on.
  EXPECT_FALSE(caller.screen().Contains("exited to DOS")) << caller.Report();
  const std::string log = tree_.DoorLog();
  EXPECT_NE(log.find("the sysop's shell (F5) refused"), std::string::npos) << log;

  {
    PtyCommand command = WatchCommand(dir, {"watch", "1"});
    command.env.push_back("TERM=vt220");
    Watcher owner(command);
    ASSERT_TRUE(owner.ReadUntil(SameAsCaller(caller))) << owner.screen().Dump() << caller.Report();
    ASSERT_TRUE(owner.Send(kF5));
    ASSERT_TRUE(ShellAnswers(owner, "T=vt220 U=0")) << owner.screen().Dump();
    ASSERT_TRUE(owner.Send("exit\r"));
    // The caller is told, and has the screen back once the sysop is (after an
    // ENTER, unless one the sysop typed before the shell began answered it).
    const std::optional<std::size_t> back = caller.AwaitAny({kPressEnter, kInstructionsPrompt});
    ASSERT_TRUE(back) << caller.Report();
    EXPECT_NE(caller.OutputSinceKey().find("I'm back. Thanks for waiting!"), std::string_view::npos);
    if (back == 0u) {
      ASSERT_TRUE(caller.Answer("\r", kInstructionsPrompt)) << caller.Report();
    }
    ASSERT_TRUE(owner.Send(kDetach));
    EXPECT_EQ(owner.Wait().exit_code, 0);
  }
  HangUpAndWait();
}

TEST_F(WatchTrustE2eTest, ListenerOfAnotherUserIsRefusedAndWhatDoorsSendIsBlanked) {
  const fs::path dir = public_.path() / "watch";
  MakeDir(dir, 0755, 0, 0);
  FakeDoor impostor(dir / "node-1.sock", kNobody, "OK 1 60 \x1b]2;owned\x07 root# ");
  FakeDoor noisy(dir / "node-2.sock", 0, "OK 2 42 \x1b]0;title\x07Joe \x1b[31mRed\x9b");

  Watcher listing(dir, {"watch"});
  const PtyExit listed = listing.Wait();
  EXPECT_TRUE(listed.exited && listed.exit_code == 0) << HowItEnded(listed);
  EXPECT_EQ(listed.output.find_first_of("\x1b\x07"), std::string::npos) << listed.output;
  const std::vector<std::string> lines = CrLfLines(listed.output);
  ASSERT_EQ(lines.size(), 3u) << listed.output;
  EXPECT_EQ(lines[1],
            "   1             ?  (cannot be watched: served by user 65534 (nobody), not by the watch directory's "
            "owner 0 (root) or root: nothing was sent to it)");
  EXPECT_EQ(lines[2], "   2            42   ]0;title Joe  [31mRed\u00a2");

  Watcher attach(dir, {"watch", "1"});
  const PtyExit refused = attach.Wait();
  EXPECT_TRUE(refused.exited && refused.exit_code == 1) << HowItEnded(refused);
  EXPECT_NE(refused.output.find("node 1: " + (dir / "node-1.sock").string() + " served by user 65534 (nobody)"),
            std::string::npos)
      << refused.output;
  EXPECT_EQ(impostor.BytesReceived(), 0u);
  EXPECT_GT(noisy.BytesReceived(), 0u);  // the trusted one was asked
}

// Both ends refuse a directory others may write in: the door runs without
// a socket and says so in one line, `tovrak watch` sends nothing.
TEST_F(WatchTrustE2eTest, WatchDirectoryOthersMayWriteIsRefusedByBothEnds) {
  const fs::path dir = public_.path() / "open";
  MakeDir(dir, 01777, 0, 0);
  StartDoor(dir, {});
  Caller caller(runner_, InputEncoding::kCp437);
  ASSERT_TRUE(caller.Await(kInstructionsPrompt)) << caller.Report();
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "node-1.sock")));
  const std::vector<std::string> log = CrLfLines(tree_.DoorLog());
  ASSERT_EQ(log.size(), 1u) << tree_.DoorLog();
  EXPECT_NE(log[0].find("watch socket: none, watch directory " + dir.string() +
                        ": others than its owner may write in it (mode 1777)"),
            std::string::npos)
      << log[0];

  Watcher listing(dir, {"watch"});
  const PtyExit listed = listing.Wait();
  EXPECT_TRUE(listed.exited && listed.exit_code == 1) << HowItEnded(listed);
  EXPECT_NE(listed.output.find("not trusted, nothing was sent"), std::string::npos) << listed.output;
  HangUpAndWait();
}

// Traced, the door changes no file's mode or owner by path while it opens
// the socket; the socket still has the group's mode and group.
TEST_F(WatchTrustE2eTest, SocketModeAndGroupComeFromUmaskAndDirectoryAlone) {
  const group* watchers = getgrnam("nogroup");
  if (watchers == nullptr) GTEST_SKIP() << "no group nogroup here";
  if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const fs::path dir = public_.path() / "watch";
  MakeDir(dir, 02750, 0, watchers->gr_gid);
  const fs::path trace = public_.path() / "trace";
  PtyCommand command = tree_.DoorCommand(BbsTree::WriteConfig(tree_.DoorDir(), tree_.ConfigLines()), false);
  command.args.insert(command.args.begin(), {"-f", "-qq", "-o", trace.string(), "-e",
                                             "trace=chmod,fchmod,fchmodat,chown,fchown,lchown,fchownat",
                                             command.program});
  command.program = "strace";
  command.env.push_back("TOVRAK_WATCH_DIR=" + dir.string());
  command.env.push_back("TOVRAK_WATCH_GROUP=nogroup");
  runner_.Start(command);
  ASSERT_TRUE(runner_.ReadUntil([](std::string_view out) { return out.find(kInstructionsPrompt) != out.npos; },
                                std::chrono::seconds(30)))
      << runner_.output();
  struct stat info {};
  ASSERT_EQ(lstat((dir / "node-1.sock").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(info.st_gid, watchers->gr_gid);
  HangUpAndWait();
  const std::string calls = ReadFile(trace);
  EXPECT_EQ(calls.find("watch"), std::string::npos) << calls;
}

}  // namespace
}  // namespace tovrak::e2e
