#include "exchange/league_config.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

// Names appear in mixed case and Inbound is relative, so every test exercises case folding and
// path resolution.
const std::vector<std::string> kMember = {
    "# a member of league 01",
    "BbsName   The Dugout BBS",
    "leaguecode 01",
    "Address 1:100/2",
    "HUB 1:100/1",
    "DoorDir /srv/door",
    "Inbound in",
    "Outbound /srv/binkd/outbound",
};

// Rewrites league.cfg on each call, so a test may read several variants in one folder.
LeagueConfigResult ReadLines(const testing::TempWorkDir& dir, std::vector<std::string> lines) {
  dir.WriteLines("league.cfg", lines);
  return ReadLeagueConfig(dir.PathTo("league.cfg"));
}

TEST(LeagueConfigTest, ReadsAMembersSettings) {
  const testing::TempWorkDir dir;
  const LeagueConfigResult result = ReadLines(dir, kMember);
  ASSERT_EQ(result.error, "");
  const LeagueConfig& config = result.config;
  EXPECT_EQ(config.bbsName, "The Dugout BBS");
  EXPECT_EQ(config.leagueCode, "01");
  EXPECT_EQ(config.address, (FtnAddress{1, 100, 2, 0}));
  EXPECT_EQ(config.hub, (FtnAddress{1, 100, 1, 0}));
  EXPECT_EQ(config.doorDir, "/srv/door");
  // A relative path is taken from the configuration file's folder.
  EXPECT_EQ(config.inbound, std::filesystem::path(dir.Path()) / "in");
  // There is no WorkDir line, so it defaults to DoorDir/league.
  EXPECT_EQ(config.workDir, "/srv/door/league");
  EXPECT_TRUE(config.members.empty());
  // 512 MiB is the value expected when no MaxPacketSize line is given.
  EXPECT_EQ(config.maxPacketBytes, uint64_t{512} << 20);
  std::vector<std::string> lines = kMember;
  lines.push_back("MaxPacketSize 64");
  EXPECT_EQ(ReadLines(dir, lines).config.maxPacketBytes, uint64_t{64} << 20);
}

TEST(LeagueConfigTest, ReadsTheHubsMemberTable) {
  const testing::TempWorkDir dir;
  std::vector<std::string> lines = kMember;
  lines.push_back("WorkDir /var/lib/league");
  lines.push_back("Member 1:100/2 Se3ret The Dugout BBS");
  // A lower-case name, extra blanks between fields and a trailing blank. The password stays "pw",
  // and the BBS name keeps its inner double blank but loses the trailing one.
  lines.push_back("member   2:5/7.1   pw    Far  Away ");
  lines.push_back("MemberMail 2:5/7.1 Crash");
  const LeagueConfigResult result = ReadLines(dir, lines);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.config.workDir, "/var/lib/league");
  ASSERT_EQ(result.config.members.size(), 2U);
  EXPECT_EQ(result.config.members[0].address, (FtnAddress{1, 100, 2, 0}));
  // Case is kept even though Split upper-cases the first word.
  EXPECT_EQ(result.config.members[0].password, "Se3ret");
  EXPECT_EQ(result.config.members[0].bbsName, "The Dugout BBS");
  EXPECT_EQ(result.config.members[1].address, (FtnAddress{2, 5, 7, 1}));
  EXPECT_EQ(result.config.members[1].password, "pw");
  EXPECT_EQ(result.config.members[1].bbsName, "Far  Away");
  // A member without a MemberMail line is held for its poll.
  EXPECT_EQ(result.config.memberMail, (std::map<FtnAddress, MailFlavour>{{{2, 5, 7, 1}, MailFlavour::kCrash}}));
}

TEST(LeagueConfigTest, NamesTheLineAndTheProblem) {
  struct Case {
    std::vector<std::string> extra;
    const char* error;
  };
  // The duplicate-BBS case reports the new line's name trimmed, "SAME bbs". The last case carries
  // no line number, because stray MemberMail addresses are found only after the whole file is
  // read.
  const std::vector<Case> cases = {
      {{"Colour blue"}, "line 9: unknown setting \"COLOUR\""},
      {{"Address 1:100/3"}, "line 9: ADDRESS is given twice"},
      {{"WorkDir"}, "line 9: WORKDIR has no value"},
      {{"Member 1:100/2"}, "line 9: a Member line is \"Member ADDRESS PASSWORD BBS NAME\""},
      {{"Member 1:100/2 pw"}, "line 9: a Member line is \"Member ADDRESS PASSWORD BBS NAME\""},
      {{"Member 1-100-2 pw Name"}, "line 9: \"1-100-2\" is not an FTN address"},
      {{"Member 1:100/2 pw A", "Member 1:100/2 pw B"}, "line 10: member 1:100/2 is listed twice"},
      {{"Member 1:100/2 pw Same BBS", "Member 1:100/3 pw SAME bbs "}, "line 10: the BBS name \"SAME bbs\" is another member's too"},
      {{"Member 1:100/2 pw " + std::string(36, 'x')}, "line 9: the member's BBS name is longer than 35"},
      {{"MemberMail 1:100/2 normal"}, "line 9: a MemberMail line is \"MemberMail ADDRESS hold|crash|direct\""},
      {{"MemberMail 1:100/2"}, "line 9: a MemberMail line is"},
      {{"MemberMail hold"}, "line 9: a MemberMail line is"},
      {{"MemberMail 1:100/2 hold", "MemberMail 1:100/2 direct"}, "line 10: MemberMail 1:100/2 is given twice"},
      {{"MemberMail 1:100/5 hold", "Member 1:100/2 pw A"}, "MemberMail 1:100/5 names no member"},
  };
  for (const Case& c : cases) {
    const testing::TempWorkDir dir;
    std::vector<std::string> lines = kMember;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    const std::string error = ReadLines(dir, lines).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(LeagueConfigTest, RefusesBadValuesAndMissingSettings) {
  struct Case {
    size_t line;  // index into kMember replaced
    std::string text;
    const char* error;
  };
  // Replacing index 7, the Outbound line, with a comment leaves a required setting missing; that
  // error names the file but no line. Index 0 is the comment line, so replacing it loses no
  // setting.
  const std::vector<Case> cases = {
      {2, "LeagueCode 1", "line 3: LEAGUECODE must be two characters"},
      {1, "BbsName " + std::string(36, 'B'), "line 2: BBSNAME is longer than 35"},
      {4, "Hub 1:100", "line 5: \"1:100\" is not an FTN address"},
      {7, "# no outbound", "league.cfg: no OUTBOUND line"},
      {0, "MaxPacketSize 0", "line 1: MAXPACKETSIZE must be a number of MiB from 1 to 65536"},
      {0, "MaxPacketSize 12x", "line 1: MAXPACKETSIZE must be a number of MiB"},
  };
  for (const Case& c : cases) {
    const testing::TempWorkDir dir;
    std::vector<std::string> lines = kMember;
    lines[c.line] = c.text;
    const std::string error = ReadLines(dir, lines).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // A path that cannot be opened fails before any line is read.
  EXPECT_NE(ReadLeagueConfig("/nonexistent/league.cfg").error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace tovrak::exchange

namespace tovrak::exchange {
namespace {

const std::string kKeyA(64, 'a');
// Mixes upper and lower case, to show that either case parses.
const std::string kKeyB = "0123456789ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef";

// The file as written, then its mode set.
LeagueConfigResult ReadWithMode(const testing::TempWorkDir& dir, const std::vector<std::string>& lines,
                                std::filesystem::perms mode) {
  // The mode is set after writing, so each read sees exactly the given permissions.
  dir.WriteLines("league.cfg", lines);
  std::filesystem::permissions(dir.PathTo("league.cfg"), mode);
  return ReadLeagueConfig(dir.PathTo("league.cfg"));
}

TEST(LeagueConfigTest, ReadsKeysOfTheMemberAndOfTheHubsTable) {
  using enum std::filesystem::perms;
  const testing::TempWorkDir dir;
  std::vector<std::string> member = kMember;
  member.push_back("Key " + kKeyA);
  // Mode 0600, owner only, is accepted for a file that holds a Key line.
  const LeagueConfigResult read = ReadWithMode(dir, member, owner_read | owner_write);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.config.key, ParseLeagueKey(kKeyA));

  std::vector<std::string> hub = kMember;
  hub.push_back("MemberKey 1:100/3 " + kKeyB);  // before its Member line
  hub.push_back("Member 1:100/2 pw The Dugout BBS");
  hub.push_back("Member 1:100/3 pw Far Away");
  // The hub file also has a MemberKey line, so its mode is checked too, and 0400 passes.
  const LeagueConfigResult table = ReadWithMode(dir, hub, owner_read);
  ASSERT_EQ(table.error, "");
  // 1:100/2 has no MemberKey line, so it gets no key.
  EXPECT_FALSE(table.config.members[0].key.has_value());
  EXPECT_EQ(table.config.members[1].key, ParseLeagueKey(kKeyB));
}

TEST(LeagueConfigTest, RefusesBadKeysAndKeysOthersCanRead) {
  using enum std::filesystem::perms;
  const testing::TempWorkDir dir;
  struct Case {
    std::vector<std::string> extra;
    std::filesystem::perms mode;
    std::string error;
  };
  const std::string path = dir.PathTo("league.cfg");
  // Modes 640, 404 and 420 each set one group or others bit, and all are refused. The other cases
  // use 0400 and fail on the key text or the MemberKey checks instead. "abc" is too short, while
  // 63 'a's plus 'g' have the right length but a bad digit.
  for (const Case& c : std::vector<Case>{
           {{"Key " + kKeyA}, owner_read | owner_write | group_read, "holds league keys but its mode is 640"},
           {{"Key " + kKeyA}, owner_read | others_read, "holds league keys but its mode is 404"},
           {{"Member 1:100/3 pw X", "MemberKey 1:100/3 " + kKeyB}, owner_read | group_write,
            "holds league keys but its mode is 420"},
           {{"Key abc"}, owner_read, "a key is 64 hex digits"},
           {{"Key " + std::string(63, 'a') + "g"}, owner_read, "a key is 64 hex digits"},
           {{"MemberKey 1:100/9 " + kKeyA}, owner_read, "MemberKey 1:100/9 names no Member line"},
           {{"Member 1:100/3 pw X", "MemberKey 1:100/3 " + kKeyA, "MemberKey 1:100/3 " + kKeyB}, owner_read,
            "MemberKey 1:100/3 is given twice"}}) {
    std::vector<std::string> lines = kMember;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    const std::string error = ReadWithMode(dir, lines, c.mode).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.error << " / " << error;
  }
  // Without keys, the mode is the sysop's business as before.
  EXPECT_EQ(ReadWithMode(dir, kMember, owner_read | owner_write | group_read | others_read).error, "");
}

}  // namespace
}  // namespace tovrak::exchange
