// The door's command line: the configuration path as written, the switches
// "LOCAL", "/FD" and "/n" recognised as whole arguments in any case, and the
// door's own options: whole arguments starting with "--".
#pragma once

#include <string>
#include <vector>

namespace tovrak {

struct CommandLine {
  std::string configPath;   // the first argument that is not a switch, as written
  bool local = false;       // "LOCAL"
  bool fossil = false;      // "/FD"
  int irqNumber = 0;        // "/n": one or two digits
  std::string commandText;  // all arguments joined by blanks, upper-cased
  bool help = false;        // "--help"
  bool version = false;     // "--version"
  std::string badOption;    // the first "--" argument that is no option of the door
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tovrak
