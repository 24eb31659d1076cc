#include "command/command_line.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(CommandLineTest, SwitchesAreWholeArgumentsInAnyCase) {
  struct Case {
    std::vector<std::string> arguments;
    std::string configPath;
    bool local, fossil;
    int irq;
  };
  const Case cases[] = {
      {{"/bbs/Node1/tovrak.cfg", "/FD"}, "/bbs/Node1/tovrak.cfg", false, true, 0},
      {{"LOCAL"}, "", true, false, 0},
      {{"door.cfg", "local"}, "door.cfg", true, false, 0},
      {{"/usr/local/door/Door.CFG"}, "/usr/local/door/Door.CFG", false, false, 0},
      {{"/srv/fdoors/door.cfg", "/fd", "/5"}, "/srv/fdoors/door.cfg", false, true, 5},
      {{"/7", "cfg", "other"}, "cfg", false, false, 7},
      {{}, "", false, false, 0},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.configPath, c.configPath);
    EXPECT_EQ(line.local, c.local) << c.configPath;
    EXPECT_EQ(line.fossil, c.fossil) << c.configPath;
    EXPECT_EQ(line.irqNumber, c.irq) << c.configPath;
  }
  EXPECT_EQ(ParseCommandLine({"door.cfg", "local"}).commandText, "DOOR.CFG LOCAL");
}

// The door's own options are whole arguments starting with "--"; none of them
// is ever the configuration path.
TEST(CommandLineTest, OptionsAreNeverTheConfigurationPath) {
  struct Case {
    std::vector<std::string> arguments;
    std::string configPath;
    bool help, version;
    std::string badOption;
  };
  const Case cases[] = {
      {{"--help"}, "", true, false, ""},
      {{"--version", "door.cfg"}, "door.cfg", false, true, ""},
      {{"--xyz", "door.cfg", "--HELP", "--"}, "door.cfg", false, false, "--xyz"},
      {{"-help", "door.cfg"}, "-help", false, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.configPath, c.configPath) << c.arguments[0];
    EXPECT_EQ(line.help, c.help) << c.arguments[0];
    EXPECT_EQ(line.version, c.version) << c.arguments[0];
    EXPECT_EQ(line.badOption, c.badOption) << c.arguments[0];
  }
}

// Options with a value: the drop file and node for hosts that pass them as
// arguments, the caller's character set, the set-up directory. A value that
// cannot be used makes the whole argument an unknown option.
TEST(CommandLineTest, OptionsWithAValue) {
  const CommandLine line = ParseCommandLine(
      {"--dropfile=/bbs/Node 3/door32.sys", "door.cfg", "--node=3", "--charset=UTF8", "--setup=/srv/door",
       "--port=tcp:127.0.0.1:8888"});
  EXPECT_EQ(line.configPath, "door.cfg");
  EXPECT_EQ(line.dropFilePath, "/bbs/Node 3/door32.sys");
  EXPECT_EQ(line.node, 3);
  EXPECT_EQ(line.charset, platform::Charset::kUtf8);
  EXPECT_EQ(line.setupDir, "/srv/door");
  EXPECT_EQ(line.port, "tcp:127.0.0.1:8888");
  EXPECT_EQ(line.badOption, "");
  EXPECT_EQ(ParseCommandLine({"--charset=cp437"}).charset, platform::Charset::kCp437);
  for (const char* bad : {"--node=0", "--node=x1", "--node=70000", "--node=", "--charset=latin1", "--dropfile=",
                          "--setup", "--port="}) {
    EXPECT_EQ(ParseCommandLine({"door.cfg", bad}).badOption, bad);
  }
}

// "watch" as the first argument is the sysop's command, with or without a node.
TEST(CommandLineTest, WatchCommand) {
  EXPECT_TRUE(ParseCommandLine({"watch"}).watch);
  EXPECT_FALSE(ParseCommandLine({"watch"}).watchNode.has_value());
  EXPECT_EQ(ParseCommandLine({"watch", "2"}).watchNode, "2");
  EXPECT_EQ(ParseCommandLine({"watch", "2", "x"}).badOption, "x");
  const CommandLine asPath = ParseCommandLine({"door.cfg", "watch"});
  EXPECT_FALSE(asPath.watch);
  EXPECT_EQ(asPath.configPath, "door.cfg");
}

// "publish DIR [CONFIG-FILE]" as the first arguments is the web site's command.
TEST(CommandLineTest, PublishCommand) {
  const CommandLine both = ParseCommandLine({"publish", "/srv/www/tovrak", "door.cfg"});
  EXPECT_TRUE(both.publish);
  EXPECT_EQ(both.publishDir, "/srv/www/tovrak");
  EXPECT_EQ(both.publishConfig, "door.cfg");
  EXPECT_FALSE(ParseCommandLine({"publish"}).publishDir.has_value());
  EXPECT_FALSE(ParseCommandLine({"publish", "site"}).publishConfig.has_value());
  EXPECT_EQ(ParseCommandLine({"publish", "site", "door.cfg", "x"}).badOption, "x");
  EXPECT_FALSE(ParseCommandLine({"door.cfg", "publish"}).publish);
}

}  // namespace
}  // namespace tovrak
