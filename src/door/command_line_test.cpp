/*
 * Table-driven checks of ParseCommandLine. Switches are recognised as whole arguments in any case,
 * and a leading IRQ switch still leaves the next plain argument as the path. Arguments starting
 * with "--" never become the path, and only the first unknown one is reported.
 */
#include "door/command_line.h"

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
  // "/usr/local/..." is not LOCAL because only whole arguments are compared. In {"/7", "cfg",
  // "other"}, "cfg" is taken as the path and "other" is dropped.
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
  // Every argument is upper-cased in commandText, the path included, and the arguments are joined
  // by single blanks.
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
  // Options compare case-sensitively, so "--HELP" is unknown, and so is a bare "--"; badOption
  // still keeps the earlier "--xyz". "-help" has one dash and becomes the path.
  const Case cases[] = {
      {{"--help"}, "", true, false, ""},
      {{"--version", "door.cfg"}, "door.cfg", false, true, ""},
      {{"--xyz", "door.cfg", "--HELP", "--"}, "door.cfg", false, false, "--xyz"},
      {{"-help", "door.cfg"}, "-help", false, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    // c.arguments[0] labels each failure, which works because every case here has at least one
    // argument.
    EXPECT_EQ(line.configPath, c.configPath) << c.arguments[0];
    EXPECT_EQ(line.help, c.help) << c.arguments[0];
    EXPECT_EQ(line.version, c.version) << c.arguments[0];
    EXPECT_EQ(line.badOption, c.badOption) << c.arguments[0];
  }
}

}  // namespace
}  // namespace tovrak
