// Two binkd's on the loopback, as a league hub and one member: a poll of the
// hub carries each file named in a BSO flow file to the other side, and the
// files marked for deletion are gone once sent.
#include "bbs_tree.h"
#include "league_binkd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tovrak::e2e {
namespace {

namespace fs = std::filesystem;

// The normal-flavour flow file for node `net`/`node` of this zone, as binkd looks for it.
fs::path FlowFile(const Binkd& binkd, int net, int node) {
  char name[16];
  std::snprintf(name, sizeof name, "%04x%04x.flo", net, node);
  return binkd.Outbound() / name;
}

// A hub at 1:100/1 that knows the member 1:100/2 with its password, and a
// BBS at `address` that sends `password` ("-": none); each on its own port.
class LeagueBinkdE2eTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(BinkdProgram().empty()) << "binkd is not installed (Debian package binkd)"; }

  void Link(const std::string& password, const std::string& address = "1:100/2") {
    hub_ = std::make_unique<Binkd>(
        BinkdSettings{"1:100/1", "Hub BBS", hub_tree_.root() / "binkd", hub_port_, {{"1:100/2", member_port_, "SECRET2"}}});
    member_ = std::make_unique<Binkd>(BinkdSettings{address, "Member BBS", member_tree_.root() / "binkd", member_port_,
                                                    {{"1:100/1", hub_port_, password}}});
  }

  BbsTree hub_tree_;
  BbsTree member_tree_;
  const std::uint16_t hub_port_ = FreeLoopbackPort();
  const std::uint16_t member_port_ = FreeLoopbackPort();
  std::unique_ptr<Binkd> hub_;
  std::unique_ptr<Binkd> member_;
};

TEST_F(LeagueBinkdE2eTest, APollMovesTheFlowFilesBothWays) {
  Link("SECRET2");
  const fs::path up = member_tree_.root() / "00000001.tlp";
  const fs::path down = hub_tree_.root() / "00000002.tlp";
  WriteFile(up, "from the member");
  WriteFile(down, "from the hub");
  WriteFile(FlowFile(*member_, 100, 1), "^" + up.string() + "\n");  // deleted once sent
  WriteFile(FlowFile(*hub_, 100, 2), down.string() + "\n");         // kept

  hub_->StartServer();
  ASSERT_TRUE(member_->Poll("1:100/1")) << ReadFile(member_->Log());

  EXPECT_EQ(ReadFile(hub_->Inbound() / up.filename()), "from the member");
  EXPECT_EQ(ReadFile(member_->Inbound() / down.filename()), "from the hub");
  EXPECT_FALSE(fs::exists(up));
  EXPECT_TRUE(fs::exists(down));
  EXPECT_FALSE(fs::exists(FlowFile(*member_, 100, 1)));
  EXPECT_FALSE(fs::exists(FlowFile(*hub_, 100, 2)));
}

TEST_F(LeagueBinkdE2eTest, AWrongPasswordMovesNothing) {
  Link("GUESSED");
  const fs::path up = member_tree_.root() / "00000001.tlp";
  WriteFile(up, "from the member");
  WriteFile(FlowFile(*member_, 100, 1), "^" + up.string() + "\n");

  hub_->StartServer();
  EXPECT_FALSE(member_->Poll("1:100/1"));

  EXPECT_TRUE(fs::is_empty(hub_->Inbound()));
  EXPECT_TRUE(fs::is_empty(hub_->InsecureInbound()));
  EXPECT_TRUE(fs::exists(up));
}

// binkd takes a file from a node it has no password for only into the
// non-secure inbound, which tovrak-league never reads.
TEST_F(LeagueBinkdE2eTest, AnUnknownNodesFileLandsOnlyInTheInsecureInbound) {
  Link("-", "1:100/9");
  const fs::path up = member_tree_.root() / "00000001.tlp";
  WriteFile(up, "from a stranger");
  WriteFile(FlowFile(*member_, 100, 1), "^" + up.string() + "\n");

  hub_->StartServer();
  ASSERT_TRUE(member_->Poll("1:100/1")) << ReadFile(member_->Log());

  EXPECT_TRUE(fs::is_empty(hub_->Inbound()));
  EXPECT_EQ(ReadFile(hub_->InsecureInbound() / up.filename()), "from a stranger");
}

}  // namespace
}  // namespace tovrak::e2e
