#include "door/caller_line_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/line/descriptor_kind.h"
#include "platform/fault.h"

namespace tovrak {

namespace {

using platform::DescriptorKind;
using platform::InheritedFraming;

constexpr int kPlace = 0;
constexpr int kNoHandle = -1;

// What a DOOR32.SYS comm type needs of its handle, and how the line is
// framed then. A caller on standard input and output (comm type 0, or no
// handle at all, as hosts write for their stdio doors) is checked on
// standard input.
struct HandleRule {
  HandedLine line;
  int commType;
  bool onStdio;        // the handle is not used: the caller is on standard input and output
  bool takesTerminal;  // the descriptor may be a terminal; a connected stream socket always may
  InheritedFraming framing;
};

constexpr HandleRule kHandleRules[] = {
    {HandedLine::kLocal, 0, true, true, InheritedFraming::kRaw},
    {HandedLine::kSerial, 1, false, true, InheritedFraming::kSerial},
    {HandedLine::kTelnet, 2, false, false, InheritedFraming::kTelnet},
};
constexpr const HandleRule& kStdioRule = kHandleRules[0];

const HandleRule& CommTypeRule(HandedLine line) {
  for (const HandleRule& rule : kHandleRules) {
    if (rule.line == line) return rule;
  }
  return kStdioRule;
}

const HandleRule& RuleFor(const CallerInfo& info) {
  return info.handedFd == kNoHandle ? kStdioRule : CommTypeRule(info.handedLine);
}

bool Accepts(const HandleRule& rule, DescriptorKind kind) {
  return kind == DescriptorKind::kConnectedSocket || (rule.takesTerminal && kind == DescriptorKind::kTerminal);
}

// What the rule accepts, for the fault report.
std::string Needs(const HandleRule& rule) {
  return rule.takesTerminal ? "a terminal or a connected socket" : "a connected stream socket";
}

// Whether two descriptors are the same terminal device.
bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  if (a < 0 || b < 0 || fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
  return S_ISCHR(first.st_mode) && S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

[[noreturn]] void Refuse(const std::string& source, int fd, const std::string& what) {
  throw platform::Fault(platform::kFaultDeviceUnavailable, kPlace,
                        source + ": descriptor " + std::to_string(fd) + " is " + what);
}

OpenedCallerLine OpenHandedLine(const CallerInfo& info, int consoleFd, platform::Clock& clock) {
  const HandleRule& rule = RuleFor(info);
  const std::string source = "drop file " + info.dropFilePath + ", comm type " +
                             std::to_string(CommTypeRule(info.handedLine).commType) +
                             ", handle " + std::to_string(info.handedFd);
  const int fd = rule.onStdio ? STDIN_FILENO : info.handedFd;
  const DescriptorKind kind = platform::KindOfDescriptor(fd);
  if (!Accepts(rule, kind)) {
    Refuse(source, fd, platform::DescribeKind(kind) + ", not " + Needs(rule));
  }
  if (rule.onStdio) {
    return {platform::OpenStdioLine(clock),
            source + ": the caller is on standard input and output (" + platform::DescribeKind(kind) + ")"};
  }
  if (rule.takesTerminal && SameTerminal(fd, consoleFd)) {
    Refuse(source, fd, "the sysop's console (TOVRAK_CONSOLE)");
  }
  return {platform::OpenInheritedLine(fd, rule.framing, source, clock), ""};
}

}  // namespace

OpenedCallerLine OpenRunCallerLine(const CallerInfo& info, const platform::PortSetting& port, int consoleFd,
                                   platform::Clock& clock) {
  if (!port.value.empty() || info.handedLine == HandedLine::kNone) {
    return {platform::OpenCallerLine(port, clock), ""};
  }
  return OpenHandedLine(info, consoleFd, clock);
}

platform::PortSetting ChoosePort(const std::optional<std::string>& option, const std::string& environment) {
  if (option) return {*option, "--port"};
  return {environment, "TOVRAK_PORT"};
}

std::optional<int> CallerLineDescriptor(const CallerInfo& info, const platform::PortSetting& port) {
  if (!port.value.empty()) return platform::InheritedLineDescriptor(port.value);
  if (info.handedLine == HandedLine::kNone || RuleFor(info).onStdio) return std::nullopt;
  return info.handedFd;
}

}  // namespace tovrak
