/*
 * Turns the process arguments into a CommandLine in one pass. Each argument is upper-cased and
 * appended to commandText. It is then matched as a "--" option, LOCAL, /FD or an IRQ switch, in
 * that order. The first argument that is none of these becomes the configuration path, kept as
 * written; any later ones are dropped.
 */
#include "door/command_line.h"

#include <cctype>

#include "platform/ascii.h"

namespace tovrak {

namespace {
bool IsIrqSwitch(const std::string& argument) {
  // This accepts "/" plus one or two digits, such as "/5" or "/12". "/123" or a bare "/" falls
  // through and may become the path.
  if (argument.size() < 2 || argument.size() > 3 || argument[0] != '/') return false;
  for (size_t i = 1; i < argument.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(argument[i]))) return false;
  }
  return true;
}
void TakeOption(const std::string& argument, CommandLine& line) {
  if (argument == "--help") {
    line.help = true;
  } else if (argument == "--version") {
    line.version = true;
  } else if (line.badOption.empty()) {
    line.badOption = argument;
  }
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool pathTaken = false;
  for (const std::string& argument : arguments) {
    const std::string upper = platform::ToUpper(argument);
    if (!line.commandText.empty()) line.commandText += ' ';
    line.commandText += upper;
    if (argument.starts_with("--")) {
      TakeOption(argument, line);
    } else if (upper == "LOCAL") {
      line.local = true;
    } else if (upper == "/FD") {
      line.fossil = true;
    } else if (IsIrqSwitch(upper)) {
      line.irqNumber = std::stoi(upper.substr(1));
    } else if (!pathTaken) {
      line.configPath = argument;
      pathTaken = true;
    }
  }
  return line;
}

}  // namespace tovrak
