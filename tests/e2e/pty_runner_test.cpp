/*
 * Exercises PtyRunner end to end against real shell commands: collecting output and exit status,
 * passing arguments, environment and directory, the 80x25 controlling terminal, typing input,
 * hang-up, terminal settings kept after exit, the guard's kill, start failures and the faketime
 * preload. Each test starts a child, drives it through Send, ReadUntil or HangUp, then reaps it
 * with Wait.
 */
#include "pty_runner.h"

#include "term_emulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <termios.h>

namespace tovrak::e2e {
namespace {

using namespace std::chrono_literals;

// The trailing "sh" becomes $0, so arguments a test appends later arrive as $1 onward.
PtyCommand Shell(const std::string& script) { return PtyCommand{"/bin/sh", {"-c", script, "sh"}, {}, "", false}; }

// A fresh runner per run with Wait's default guard; the runner and its terminal are gone once the
// result is returned.
PtyExit RunToEnd(const PtyCommand& command) {
  PtyRunner runner;
  runner.Start(command);
  return runner.Wait();
}

TEST(PtyRunnerTest, CollectsOutputAndExitStatus) {
  // The cursor goes to row 3, column 5; the three bytes form one character there, then "o" at 6,
  // "k" at 7, and "X" at 8 after bold, foreground 37 and background 44 are set, which StyleAt(3,
  // 8) checks.
  const PtyExit run = RunToEnd(PtyCommand{"printf", {"\\033[3;5H\\342\\226\\221ok\\033[1;37;44mX"}, {}, "", false});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.timed_out);
  TermEmulator term;
  term.Feed(run.output);
  EXPECT_EQ(term.Text(3, 5, 4), "\u2591okX");
  EXPECT_EQ(term.StyleAt(3, 8), (CellStyle{7, 4, true, false}));

  const PtyExit failing = RunToEnd(Shell("exit 3"));
  EXPECT_TRUE(failing.exited);
  EXPECT_EQ(failing.exit_code, 3);

  // The shell signals itself, so WIFSIGNALED holds, exit_code stays -1 and signal is SIGTERM.
  const PtyExit killed = RunToEnd(Shell("kill -TERM $$"));
  EXPECT_FALSE(killed.exited);
  EXPECT_EQ(killed.signal, SIGTERM);
}

TEST(PtyRunnerTest, PassesArgumentsEnvironmentAndDirectory) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  PtyCommand command = Shell("printf '[%s|%s|%s|%s]' \"$1\" \"$E2E_EXTRA\" \"$HOME\" \"$(pwd -P)\"");
  command.args.push_back("first arg");
  // The name ends at the first '=', so E2E_EXTRA's value stays "a=b", and HOME replaces the
  // inherited one.
  command.env = {"E2E_EXTRA=a=b", "HOME=/nowhere"};
  command.working_dir = dir.string();
  const PtyExit run = RunToEnd(command);
  EXPECT_EQ(run.output, "[first arg|a=b|/nowhere|" + std::filesystem::canonical(dir).string() + "]");
}

TEST(PtyRunnerTest, GivesTheChildAControllingTerminalOf80x25) {
  const PtyExit run = RunToEnd(Shell("stty size; : </dev/tty && echo tty-ok; [ -t 0 ] && [ -t 1 ] && [ -t 2 ] && echo std-ok"));
  // The terminal turns each newline the child writes into "\r\n".
  EXPECT_EQ(run.output, "25 80\r\ntty-ok\r\nstd-ok\r\n");
}

TEST(PtyRunnerTest, SendsInputToTheChild) {
  PtyRunner runner;
  // With echo off, the typed "hello" never shows up in the output; the terminal turns the "\r"
  // into a newline, which ends the read.
  runner.Start(Shell("stty -echo; echo ready; read line; echo \"got:$line\""));
  ASSERT_TRUE(runner.ReadUntil([](std::string_view out) { return out.find("ready") != out.npos; }, 60s));
  ASSERT_TRUE(runner.Send("hello\r"));
  const PtyExit run = runner.Wait();
  EXPECT_EQ(run.output, "ready\r\ngot:hello\r\n");
}

TEST(PtyRunnerTest, HangsUpOnTheChildAndStillReapsIt) {
  PtyRunner runner;
  // The hang-up may end the read before the shell has taken its SIGHUP: the
  // pause gives the signal time to arrive (it ends the pause) before the exit.
  runner.Start(Shell("trap 'exit 5' HUP; echo ready; read line; sleep 10; exit 9"));
  ASSERT_TRUE(runner.ReadUntil([](std::string_view out) { return out.find("ready") != out.npos; }, 60s));
  runner.HangUp();
  // HangUp set talk_ to -1, so Send fails at once.
  EXPECT_FALSE(runner.Send("late\r"));
  const PtyExit run = runner.Wait();
  EXPECT_FALSE(run.timed_out);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exit_code, 5);  // the child had its SIGHUP
  EXPECT_EQ(run.output, "ready\r\n");
  // The hang-up closed the master, which Start refuses to run on.
  EXPECT_THROW(runner.Start(Shell("true")), std::runtime_error);  // no terminal left to run on
}

TEST(PtyRunnerTest, KeepsTheTerminalSettingsTheChildLeft) {
  PtyRunner runner;
  termios before{};
  ASSERT_EQ(tcgetattr(runner.slave_fd(), &before), 0);
  ASSERT_NE(before.c_lflag & ECHO, 0u);
  runner.Start(Shell("stty raw -echo"));
  ASSERT_EQ(runner.Wait().exit_code, 0);
  termios after{};
  ASSERT_EQ(tcgetattr(runner.slave_fd(), &after), 0);
  // The runner's own slave descriptor keeps the child's settings readable after it has exited.
  EXPECT_EQ(after.c_lflag & (ECHO | ICANON | ISIG), 0u);
}

TEST(PtyRunnerTest, KillsAChildThatOutlivesTheGuard) {
  PtyRunner runner;
  // exec makes sleep the child itself, so the SIGKILL after the one-second guard ends it directly.
  runner.Start(Shell("echo started; exec sleep 600"));
  const PtyExit run = runner.Wait(1s);
  EXPECT_TRUE(run.timed_out);
  EXPECT_EQ(run.signal, SIGKILL);
  EXPECT_EQ(run.output, "started\r\n");
}

TEST(PtyRunnerTest, ReportsProgramsThatCannotStart) {
  PtyRunner runner;
  EXPECT_THROW(runner.Start(PtyCommand{"/nonexistent/program", {}, {}, "", false}), std::runtime_error);
  EXPECT_THROW(runner.Start(PtyCommand{"/bin/true", {}, {}, "/nonexistent/dir", false}), std::runtime_error);
  // An empty program is refused before any fork.
  EXPECT_THROW(runner.Start(PtyCommand{}), std::runtime_error);
  // Both failed starts left child_ at -1.
  EXPECT_THROW(runner.Wait(), std::runtime_error);  // nothing was started
  // The runner is still usable after the failures.
  runner.Start(Shell("echo fine"));
  EXPECT_EQ(runner.Wait().output, "fine\r\n");
}

TEST(PtyRunnerTest, SpeedsUpTheClockUnderFaketime) {
  if (!PtyRunner::FaketimeAvailable()) GTEST_SKIP() << "faketime is not installed";
  PtyCommand command = Shell("echo \"$LD_PRELOAD\"; exit 4");
  command.speed_up_clock = true;
  const PtyExit run = RunToEnd(command);
  EXPECT_EQ(run.exit_code, 4);
  // The speed-up with the default factor yields FAKETIME "+0 x10", which puts the library first in
  // LD_PRELOAD.
  EXPECT_NE(run.output.find("libfaketime"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tovrak::e2e
