/*
 * Checks ParseLeagueCommandLine on argument lists that are right and ones that are wrong, the
 * order in which LeagueConfigPath picks the configuration file, and which commands WrongRole
 * allows a member's configuration and a hub's.
 */
#include "exchange/league_command_line.h"

#include <gtest/gtest.h>

namespace tovrak::exchange {
namespace {

TEST(LeagueCommandLineTest, ReadsCommandsAndTheConfigurationFile) {
  struct Case {
    std::vector<std::string> args;
    const char* command;
    const char* config;
    const char* address = "";
  };
  // Options may come before or after the command, and the word after reset-peer becomes the
  // address rather than a command or a configuration file.
  for (const Case& c : {Case{{"export"}, "export", ""}, Case{{"-c", "/etc/l.cfg", "import"}, "import", "/etc/l.cfg"},
                        Case{{"hub", "--config=x.cfg"}, "hub", "x.cfg"}, Case{{"status"}, "status", ""},
                        Case{{"new-key"}, "new-key", ""},
                        Case{{"reset-peer", "1:100/2", "-c", "h.cfg"}, "reset-peer", "h.cfg", "1:100/2"},

                        Case{{"publish", "/srv/www", "-c", "h.cfg"}, "publish", "h.cfg"}}) {
    const LeagueCommandLine line = ParseLeagueCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.configPath, c.config);
    EXPECT_EQ(line.address, c.address);
  }
  // The word after publish lands in publishDir, not in configPath or address, even with -c given
  // before the command.
  EXPECT_EQ(ParseLeagueCommandLine({"-c", "h.cfg", "publish", "site"}).publishDir, "site");
  EXPECT_TRUE(ParseLeagueCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseLeagueCommandLine({"--version"}).version);
}

TEST(LeagueCommandLineTest, SaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Only the first error is reported because parsing stops there; in {"--fast", "hub"} the loop
  // never reaches hub.
  for (const Case& c : {Case{{}, "no command given"}, Case{{"-c"}, "-c needs a configuration file"},
                        Case{{"--config=", "hub"}, "--config= needs a configuration file"},
                        Case{{"export", "hub"}, "one command at a time (export and hub)"},
                        Case{{"send"}, "unknown command send"}, Case{{"--fast", "hub"}, "unknown option --fast"},
                        Case{{"reset-peer"}, "reset-peer needs the ADDRESS of the BBS to forget"},
                        Case{{"publish"}, "publish needs the folder to write the site into"},
                        Case{{"publish", "a", "b"}, "unknown command b"}}) {
    EXPECT_EQ(ParseLeagueCommandLine(c.args).error, c.error);
  }
}

TEST(LeagueCommandLineTest, ConfigurationFileComesFromTheLineThenTheEnvironment) {
  EXPECT_EQ(LeagueConfigPath(ParseLeagueCommandLine({"-c", "a.cfg", "hub"}), "/env.cfg"), "a.cfg");
  EXPECT_EQ(LeagueConfigPath(ParseLeagueCommandLine({"hub"}), "/env.cfg"), "/env.cfg");
  EXPECT_EQ(LeagueConfigPath(ParseLeagueCommandLine({"hub"}), ""), "league.cfg");
}

TEST(LeagueCommandLineTest, EachRoleHasItsCommands) {
  LeagueConfig member;
  LeagueConfig hub;
  // A single Member entry, even one left empty, is enough to make the configuration the hub's.
  hub.members.push_back({});
  // These three commands are allowed in either role, so WrongRole returns an empty string for both
  // configurations.
  for (const char* either : {"status", "new-key", "reset-peer"}) {
    EXPECT_EQ(WrongRole(either, member), "");
    EXPECT_EQ(WrongRole(either, hub), "");
  }
  for (const char* own : {"export", "import"}) {
    EXPECT_EQ(WrongRole(own, member), "");
    EXPECT_EQ(WrongRole(own, hub), std::string(own) + " is a member's command, and this configuration is the hub's (it has Member lines)");
  }
  for (const std::string own : {"hub", "publish"}) {
    EXPECT_EQ(WrongRole(own, hub), "");
    EXPECT_EQ(WrongRole(own, member), own + " is the hub's command, and this configuration is a member's (no Member lines)");
  }
}

}  // namespace
}  // namespace tovrak::exchange
