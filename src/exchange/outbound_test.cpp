#include "exchange/outbound.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

TEST(OutboundTest, FlowFilePathFollowsTheBinkleyStyle) {
  struct Case {
    FtnAddress to;
    const char* path;
  };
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
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  AddToFlowFile(flow, "/w/out/b.tlp", true);
  EXPECT_EQ(dir.Read("out/00640001.flo"), "^/w/out/a.tlp\n/w/out/b.tlp\n");
  // A line the mailer marked sent ("~") names nothing any more; a line left
  // without its end gets one first.
  dir.Write("out/00640001.flo", "~/w/out/a.tlp\n#/w/out/c.tlp");
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  AddToFlowFile(flow, "/w/out/c.tlp", true);
  EXPECT_EQ(dir.Read("out/00640001.flo"), "~/w/out/a.tlp\n#/w/out/c.tlp\n^/w/out/a.tlp\n");
}

// A mailer in a session with the node holds its busy flag: the flow file is
// left alone, and the flag is the mailer's to remove.
TEST(OutboundTest, AddToFlowFileWaitsForTheMailersBusyFlag) {
  const testing::TempWorkDir dir;
  const fs::path flow = dir.PathTo("out/00640001.flo");
  AddToFlowFile(flow, "/w/out/a.tlp", true);
  EXPECT_FALSE(dir.Exists("out/00640001.bsy"));
  dir.Write("out/00640001.bsy", "binkd");
  EXPECT_THROW(AddToFlowFile(flow, "/w/out/b.tlp", true, 0), std::system_error);
  EXPECT_EQ(dir.Read("out/00640001.flo"), "^/w/out/a.tlp\n");
  EXPECT_EQ(dir.Read("out/00640001.bsy"), "binkd");
}

TEST(OutboundTest, StillToBeSentLooksInEveryFlowFile) {
  const testing::TempWorkDir dir;
  const fs::path outbound = dir.PathTo("out");
  fs::create_directories(outbound);
  EXPECT_FALSE(StillToBeSent(outbound, "/w/r1.tlp"));
  AddToFlowFile(FlowFilePath(outbound, 1, {2, 1, 1, 0}), "/w/r1.tlp", false);
  AddToFlowFile(FlowFilePath(outbound, 1, {1, 1, 1, 3}), "/w/r2.tlp", false);
  dir.Write("out/00010001.hlo", "/w/r3.tlp\r\n");
  dir.Write("out/00010002.flo", "~/w/r4.tlp\n");
  dir.Write("out/notes.txt", "/w/r5.tlp\n");
  for (const char* file : {"/w/r1.tlp", "/w/r2.tlp", "/w/r3.tlp"}) EXPECT_TRUE(StillToBeSent(outbound, file)) << file;
  for (const char* file : {"/w/r4.tlp", "/w/r5.tlp", "/w/r1"}) EXPECT_FALSE(StillToBeSent(outbound, file)) << file;
}

TEST(OutboundTest, PacketsInListsPacketsByName) {
  const testing::TempWorkDir dir;
  EXPECT_TRUE(PacketsIn(dir.PathTo("missing")).empty());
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
  EXPECT_EQ(MoveAside(dir.PathTo("in/p.tlp"), dir.PathTo("work/done")), dir.PathTo("work/done/p.tlp"));
  EXPECT_EQ(dir.Read("work/done/p.tlp"), "replayed");
  EXPECT_FALSE(dir.Exists("in/p.tlp"));
}

TEST(OutboundTest, MoveAsideCrossesFileSystems) {
  const testing::TempWorkDir dir;
  char shm[] = "/dev/shm/tovrak-move-XXXXXX";
  struct stat here {}, there {};
  if (::mkdtemp(shm) == nullptr || ::stat(dir.Path().c_str(), &here) != 0 || ::stat(shm, &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path packet = fs::path(shm) / "p.tlp";
  dir.Write("done/p.tlp", "older");
  std::ofstream(packet) << "moved";
  EXPECT_EQ(MoveAside(packet, dir.PathTo("done")), dir.PathTo("done/p.1.tlp"));
  EXPECT_EQ(dir.Read("done/p.1.tlp"), "moved");
  EXPECT_EQ(dir.Read("done/p.tlp"), "older");
  EXPECT_FALSE(fs::exists(packet));
  EXPECT_EQ(PacketsIn(dir.PathTo("done")).size(), 2U);  // no copy left behind
  fs::remove_all(shm);
}

}  // namespace
}  // namespace tovrak::exchange
