// The door's command line: the configuration path as written, and the
// switches "LOCAL", "/FD" and "/n" recognised as whole arguments in any case.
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
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tovrak
