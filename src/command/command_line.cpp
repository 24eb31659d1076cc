/*
 * Turns the argument list into a CommandLine. A leading "watch" or "publish" takes the next
 * arguments by position and stops there. Otherwise each argument is upper-cased into commandText,
 * then sorted as a "--" option, a LOCAL, /FD or /n switch, or the configuration path. Options pass
 * through TakeOption, which hands the "--name=VALUE" forms to TakeValueOption; only the first
 * unusable option is kept in badOption.
 */
#include "command/command_line.h"

#include <charconv>

#include "platform/ascii.h"

namespace tovrak {

namespace {
constexpr int kMaxNode = 65535;

// A slash and one or two digits, such as "/5" or "/12"; "/" alone and "/123" are no switch, so
// they can become the configuration path.
bool IsIrqSwitch(const std::string& argument) {
  if (argument.size() < 2 || argument.size() > 3 || argument[0] != '/') return false;
  for (size_t i = 1; i < argument.size(); ++i) {
    if (!platform::IsDigit(argument[i])) return false;
  }
  return true;
}

// A node number: decimal digits only, 1 to 65535.
std::optional<int> NodeNumber(std::string_view text) {
  int node = 0;
  const char* end = text.data() + text.size();
  // The leading-digit test turns away an empty text and a sign before from_chars sees it; the stop
  // check then rejects trailing text such as "3x".
  if (text.empty() || !platform::IsDigit(text.front())) return std::nullopt;
  const auto [stop, err] = std::from_chars(text.data(), end, node);
  if (err != std::errc() || stop != end || node < 1 || node > kMaxNode) return std::nullopt;
  return node;
}

// "--name=VALUE" options; false when `argument` is none of them or its value is unusable.
bool TakeValueOption(const std::string& argument, CommandLine& line) {
  const size_t equals = argument.find('=');
  // With no '=' or nothing after it ("--setup", "--node="), the argument is unusable and the
  // caller records it as a bad option.
  if (equals == std::string::npos || equals + 1 == argument.size()) return false;
  const std::string name = argument.substr(0, equals);
  const std::string value = argument.substr(equals + 1);
  if (name == "--dropfile") {
    line.dropFilePath = value;
  } else if (name == "--port") {
    line.port = value;
  } else if (name == "--setup") {
    line.setupDir = value;
  } else if (name == "--node") {
    line.node = NodeNumber(value);
    // An unusable number leaves the field empty and returns false, which makes the whole argument
    // a bad option; the same holds for the charset below.
    return line.node.has_value();
  } else if (name == "--charset") {
    line.charset = platform::CharsetNamed(value);
    return line.charset.has_value();
  } else {
    return false;
  }
  return true;
}

void TakeOption(const std::string& argument, CommandLine& line) {
  if (argument == "--help") {
    line.help = true;
  } else if (argument == "--version") {
    line.version = true;
  } else if (!TakeValueOption(argument, line) && line.badOption.empty()) {
    line.badOption = argument;
  }
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // The subcommand counts only as the first argument; anything past its positional slots becomes
  // badOption, and no switch or option is parsed.
  if (!arguments.empty() && arguments.front() == "watch") {
    line.watch = true;
    if (arguments.size() > 1) line.watchNode = arguments[1];
    if (arguments.size() > 2) line.badOption = arguments[2];
    return line;
  }
  if (!arguments.empty() && arguments.front() == "publish") {
    line.publish = true;
    if (arguments.size() > 1) line.publishDir = arguments[1];
    if (arguments.size() > 2) line.publishConfig = arguments[2];
    if (arguments.size() > 3) line.badOption = arguments[3];
    return line;
  }
  bool pathTaken = false;
  for (const std::string& argument : arguments) {
    // Every argument, options included, goes into commandText upper-cased and blank-separated:
    // {"door.cfg", "local"} gives "DOOR.CFG LOCAL".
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
      // IsIrqSwitch allowed at most two digits after the slash, so stoi here cannot fail or
      // overflow.
      line.irqNumber = std::stoi(upper.substr(1));
    } else if (!pathTaken) {
      line.configPath = argument;
      pathTaken = true;
    }
  }
  return line;
}

}  // namespace tovrak
