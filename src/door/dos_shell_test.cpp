#include "door/dos_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "door/input_line.h"
#include "door/sysop_keys.h"
#include "testing/pty_door.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"
#include "testing/sysop_keys_by.h"

namespace tovrak {
namespace {

const std::string kF5Key("\0?", 2);

// F5 runs $SHELL on the sysop's terminal; here a script that lists what its
// descriptors lead to. The caller's line must not be among them.
TEST(DosShellTest, ShellHoldsNoneOfTheCallersDescriptors) {
  testing::TestDoor t;
  testing::PtyDoor sysop(t, testing::PtyDoor::Use::kSysopConsole);
  if (!sysop.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's console";
  testing::TempWorkDir dir;
  dir.Write("shell.sh", "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > " + dir.PathTo("fds") + "\n");
  chmod(dir.PathTo("shell.sh").c_str(), 0755);
  testing::ScopedEnv shell("SHELL", dir.PathTo("shell.sh").c_str());

  Session& session = sysop.session();
  // The caller presses Enter at the prompt after the sysop is back.
  testing::SysopKeysBy sysopKeys;
  session.in.sysopKeys = &sysopKeys;
  sysopKeys.act = [&t](Session& d, const std::string& key) {
    if (key == kF5Key) t.SendCallerBytes("\r");
    SysopKey(d, key);
  };
  const int64_t before = session.in.idleClock;
  ASSERT_TRUE(sysop.Type("\x1b[15~q"));
  t.clock().Advance(5000);
  const InputResult input = InputLine(session, {.maxLen = 1, .autoReturn = true, .echo = false});
  EXPECT_EQ(input.text, "q");

  const std::string fds = dir.Read("fds");
  ASSERT_FALSE(fds.empty()) << "the shell did not run";
  struct stat line {};
  ASSERT_EQ(fstat(session.in.line.InputFd(), &line), 0);
  EXPECT_EQ(fds.find("socket:[" + std::to_string(line.st_ino) + "]"), std::string::npos) << fds;

  const std::string caller = t.TakeCallerBytes();
  EXPECT_NE(caller.find("Sysop has exited to DOS ..."), std::string::npos);
  EXPECT_NE(caller.find("I'm back. Thanks for waiting!"), std::string::npos);
  EXPECT_GT(session.in.idleClock, before);
}

}  // namespace
}  // namespace tovrak
