// The door's command line: the configuration path as written, the switches
// "LOCAL", "/FD" and "/n" recognised as whole arguments in any case, and the
// door's own options: whole arguments starting with "--". "tovrak watch
// [NODE]" as the first argument is the sysop's watch command instead, and
// "tovrak publish DIR [CONFIG-FILE]" the web site's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/line/charset.h"

namespace tovrak {

struct CommandLine {
  std::string configPath;   // the first argument that is not a switch, as written
  bool local = false;       // "LOCAL"
  bool fossil = false;      // "/FD"
  int irqNumber = 0;        // "/n": one or two digits
  std::string commandText;  // all arguments joined by blanks, upper-cased
  bool help = false;        // "--help"
  bool version = false;     // "--version"
  std::optional<std::string> dropFilePath;         // "--dropfile=PATH": replaces configuration line 1
  std::optional<int> node;                         // "--node=N": fills the node placeholders
  std::optional<platform::Charset> charset;        // "--charset=utf8" or "--charset=cp437"
  std::optional<std::string> port;                 // "--port=SPEC": the caller's line, over TOVRAK_PORT
  std::optional<std::string> setupDir;             // "--setup=DIR": make a door directory
  bool watch = false;                              // "watch" as the first argument
  std::optional<std::string> watchNode;            // the node after "watch", as written
  bool publish = false;                            // "publish" as the first argument
  std::optional<std::string> publishDir;           // the folder after "publish"
  std::optional<std::string> publishConfig;        // the configuration file after it
  std::string badOption;    // the first "--" argument that is no option of the door
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tovrak
