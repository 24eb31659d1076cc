/*
 * Tests the outbound helpers against real files in a temporary folder. It covers flow-file paths,
 * appending once, busy flags that are stale, live or cleared by a signal, the scan for packets
 * still to be sent, packet listing, and moving packets aside without overwriting, including across
 * file systems.
 */
#include "exchange/outbound.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <fstream>
#include <system_error>

#include "exchange/try_later.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

TEST(OutboundTest, FlowFilePathFollowsTheBinkleyStyle) {
  struct Case {
    FtnAddress to;
    const char* path;
  };
  // The own zone is 1. Net 65535 and node 4660 give "ffff1234", zone 2 goes to "out.002", zone 300
  // to "out.12c", and a point nests under its node's ".pnt" folder.
  for (const Case& c : {Case{{1, 100, 2, 0}, "/ob/out/00640002.flo"},
                        Case{{1, 65535, 4660, 0}, "/ob/out/ffff1234.flo"},
                        Case{{1, 100, 2, 5}, "/ob/out/00640002.pnt/00000005.flo"},
                        Case{{2, 5020, 1042, 0}, "/ob/out.002/139c0412.flo"},
                        Case{{300, 1, 1, 1}, "/ob/out.12c/00010001.pnt/00000001.flo"}}) {
    EXPECT_EQ(FlowFilePath("/ob/out", 1, c.to), c.path);
  }
}

TEST(OutboundTest, AddToFlowFileNamesAFileOnce) {
  const testing::TempWorkDir dir;
  const fs::path flow = dir.PathTo("out/00640001.flo");
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  AddToFlowFile(flow, "/w/out/b.tlp", false);
  // Adding a.tlp again, or b.tlp with "^", changes nothing: each file is named once, as its first
  // line had it.
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  AddToFlowFile(flow, "/w/out/b.tlp", true);
  EXPECT_EQ(dir.Read("out/00640001.flo"), "^/w/out/a.tlp\n/w/out/b.tlp\n");
  // A line the mailer marked sent ("~") names nothing any more; a line left
  // without its end gets one first.
  dir.Write("out/00640001.flo", "~/w/out/a.tlp\n#/w/out/c.tlp");
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  AddToFlowFile(flow, "/w/out/c.tlp", true);
  // a.tlp is appended again because the "~" line names nothing. c.tlp is already named by the "#"
  // line, which first gets its missing line end.
  EXPECT_EQ(dir.Read("out/00640001.flo"), "~/w/out/a.tlp\n#/w/out/c.tlp\n^/w/out/a.tlp\n");
}

// A flag left by a process that is gone, or older than the limit, is removed
// with a note, and the flow file is written; a live one is waited for, then
// the node is busy (try later).
TEST(OutboundTest, StaleBusyFlagsAreRemovedLiveOnesWaitedFor) {
  const testing::TempWorkDir dir;
  const fs::path flow = dir.PathTo("out/00640001.flo");
  fs::create_directories(dir.PathTo("out"));
  // A child that exits at once and is reaped leaves a process id with no live process behind it.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  struct Case {
    std::string content;
    int ageSeconds;
    std::string note;  // "" when the flag is live
  };
  // The first three flags are stale: the gone process's, an empty old one, and this process's own
  // flag aged past the limit. The last two are fresh and count as live, one of them holding no
  // process id.
  const std::vector<Case> cases = {
      {std::to_string(gone) + "\n", 0, "its process " + std::to_string(gone) + " is gone"},
      {"", 3 * 3600, "it is older than 120 minutes"},
      {std::to_string(getpid()) + "\n", 3 * 3600, "it is older than 120 minutes"},
      {std::to_string(getpid()) + "\n", 60, ""},
      {"binkd", 0, ""},
  };
  for (const Case& c : cases) {
    dir.Write("out/00640001.bsy", c.content);
    const fs::path flag = dir.PathTo("out/00640001.bsy");
    const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds);
    fs::last_write_time(flag, when);
    std::vector<std::string> notes;
    // Waiting 200 ms keeps the live cases short before TryLater.
    const BusyWait wait{.waitMs = 200, .note = [&notes](const std::string& line) { notes.push_back(line); }};
    if (c.note.empty()) {
      try {
        AddToFlowFile(flow, "/w/out/a.tlp", true, wait);
        ADD_FAILURE() << "a live flag was taken over: " << c.content;
      } catch (const TryLater& error) {
        EXPECT_NE(std::string(error.what()).find("the mailer holds"), std::string::npos) << error.what();
      }
      EXPECT_EQ(dir.Read("out/00640001.bsy"), c.content);
      EXPECT_TRUE(notes.empty());
      continue;
    }
    AddToFlowFile(flow, "/w/out/a.tlp", true, wait);
    // The stale flag was removed, and the call's own flag is gone again once it returns.
    EXPECT_FALSE(dir.Exists("out/00640001.bsy")) << c.note;
    ASSERT_EQ(notes.size(), 1u) << c.note;
    EXPECT_EQ(notes[0], "removed the stale busy flag " + flag.string() + ": " + c.note);
  }
  // a.tlp is named once, though each of the three stale cases added it.
  EXPECT_EQ(dir.Read("out/00640001.flo"), "^/w/out/a.tlp\n");
}

// A signal that ends the program while it holds a flag removes the flag first.
TEST(OutboundTest, BusyFlagGoesWithTheSignalThatEndsTheProgram) {
  const testing::TempWorkDir dir;
  const fs::path flag = dir.PathTo("00640001.bsy");
  int ready[2];
  // The pipe tells the parent that the flag is held before it sends SIGTERM.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    RemoveBusyFlagOnSignals();
    const BusyFlag held(flag, {});
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_TRUE(fs::exists(flag));
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child must end by the signal itself, not by a normal exit, and still leave no flag.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(fs::exists(flag));
  close(ready[0]);
  close(ready[1]);
}

// A mailer in a session with the node holds its busy flag: the flow file is
// left alone, and the flag is the mailer's to remove.
TEST(OutboundTest, AddToFlowFileWaitsForTheMailersBusyFlag) {
  const testing::TempWorkDir dir;
  const fs::path flow = dir.PathTo("out/00640001.flo");
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  EXPECT_FALSE(dir.Exists("out/00640001.bsy"));
  dir.Write("out/00640001.bsy", "binkd");
  // A waitMs of 0 gives up at once.
  EXPECT_THROW(AddToFlowFile(flow, "/w/out/b.tlp", true, {.waitMs = 0}), TryLater);
  EXPECT_EQ(dir.Read("out/00640001.flo"), "^/w/out/a.tlp\n");
  EXPECT_EQ(dir.Read("out/00640001.bsy"), "binkd");
}

TEST(OutboundTest, StillToBeSentLooksInEveryFlowFile) {
  const testing::TempWorkDir dir;
  const fs::path outbound = dir.PathTo("out");
  fs::create_directories(outbound);
  EXPECT_FALSE(StillToBeSent(outbound, "/w/r1.tlp"));
  // Zone 2 lands in the "out.002" sibling folder and the point in a ".pnt" subfolder, so finding
  // both needs the wider, recursive scan.
  AddToFlowFile(FlowFilePath(outbound, 1, {2, 1, 1, 0}), "/w/r1.tlp", false);
  AddToFlowFile(FlowFilePath(outbound, 1, {1, 1, 1, 3}), "/w/r2.tlp", false);
  // A CRLF line still names its file, while the "~" line and the non-flow notes.txt name nothing.
  dir.Write("out/00010001.hlo", "/w/r3.tlp\r\n");
  dir.Write("out/00010002.flo", "~/w/r4.tlp\n");
  dir.Write("out/notes.txt", "/w/r5.tlp\n");
  for (const char* file : {"/w/r1.tlp", "/w/r2.tlp", "/w/r3.tlp"}) EXPECT_TRUE(StillToBeSent(outbound, file)) << file;
  for (const char* file : {"/w/r4.tlp", "/w/r5.tlp", "/w/r1"}) EXPECT_FALSE(StillToBeSent(outbound, file)) << file;
}

TEST(OutboundTest, PacketsInListsPacketsByName) {
  const testing::TempWorkDir dir;
  EXPECT_TRUE(PacketsIn(dir.PathTo("missing")).empty());
  // The ".tlp.tmp" and ".txt" files and the "d.tlp" folder are not packets. a and b come back
  // sorted, though b was written first.
  for (const char* name : {"in/b.tlp", "in/a.tlp", "in/c.tlp.tmp", "in/readme.txt"}) dir.Write(name, "x");
  fs::create_directories(dir.PathTo("in/d.tlp"));
  EXPECT_EQ(PacketsIn(dir.PathTo("in")), (std::vector<fs::path>{dir.PathTo("in/a.tlp"), dir.PathTo("in/b.tlp")}));
}

TEST(OutboundTest, MoveToBadNeverOverwrites) {
  const testing::TempWorkDir dir;
  dir.Write("in/p.tlp", "first");
  EXPECT_EQ(MoveToBad(dir.PathTo("in/p.tlp")), dir.PathTo("in/bad/p.tlp"));
  dir.Write("in/p.tlp", "second");
  EXPECT_EQ(MoveToBad(dir.PathTo("in/p.tlp")), dir.PathTo("in/bad/p.1.tlp"));
  dir.Write("in/p.tlp", "third");
  EXPECT_EQ(MoveToBad(dir.PathTo("in/p.tlp")), dir.PathTo("in/bad/p.2.tlp"));
  EXPECT_FALSE(dir.Exists("in/p.tlp"));
  EXPECT_EQ(dir.Read("in/bad/p.tlp"), "first");
  EXPECT_EQ(dir.Read("in/bad/p.1.tlp"), "second");
  EXPECT_EQ(dir.Read("in/bad/p.2.tlp"), "third");
  dir.Write("in/p.tlp", "replayed");
  // The target folder is created on demand, and the name is free there, so no number is added.
  EXPECT_EQ(MoveAside(dir.PathTo("in/p.tlp"), dir.PathTo("work/done")), dir.PathTo("work/done/p.tlp"));
  EXPECT_EQ(dir.Read("work/done/p.tlp"), "replayed");
  EXPECT_FALSE(dir.Exists("in/p.tlp"));
}

TEST(OutboundTest, MoveAsideCrossesFileSystems) {
  const testing::TempWorkDir dir;
  char shm[] = "/dev/shm/tovrak-move-XXXXXX";
  struct stat here {}, there {};
  // /dev/shm is used only when it lies on another device than the temporary folder; otherwise the
  // test is skipped.
  if (::mkdtemp(shm) == nullptr || ::stat(dir.Path().c_str(), &here) != 0 || ::stat(shm, &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path packet = fs::path(shm) / "p.tlp";
  dir.Write("done/p.tlp", "older");
  std::ofstream(packet) << "moved";
  // The existing done/p.tlp makes the moved packet take p.1.tlp, and its source is removed.
  EXPECT_EQ(MoveAside(packet, dir.PathTo("done")), dir.PathTo("done/p.1.tlp"));
  EXPECT_EQ(dir.Read("done/p.1.tlp"), "moved");
  EXPECT_EQ(dir.Read("done/p.tlp"), "older");
  EXPECT_FALSE(fs::exists(packet));
  EXPECT_EQ(PacketsIn(dir.PathTo("done")).size(), 2U);  // no copy left behind
  fs::remove_all(shm);
}

}  // namespace
}  // namespace tovrak::exchange
