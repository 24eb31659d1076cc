#include "door/caller_line_choice.h"

#include <sys/stat.h>

#include "platform/fault.h"

namespace tovrak {

namespace {

constexpr int kPlace = 0;

// Whether two descriptors are the same terminal device.
bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  if (a < 0 || b < 0 || fstat(a, &first) != 0 || fstat(b, &second) != 0) return false;
  return S_ISCHR(first.st_mode) && S_ISCHR(second.st_mode) && first.st_rdev == second.st_rdev;
}

}  // namespace

std::unique_ptr<platform::CallerLine> OpenRunCallerLine(const CallerInfo& info, const std::string& portSetting,
                                                        int consoleFd, platform::Clock& clock) {
  if (!portSetting.empty() || info.handedLine == HandedLine::kNone) {
    return platform::OpenCallerLine(portSetting, clock);
  }
  const std::string source = "drop file " + info.dropFilePath + ", comm handle";
  const bool serial = info.handedLine == HandedLine::kSerial;
  if (serial && SameTerminal(info.handedFd, consoleFd)) {
    throw platform::Fault(platform::kFaultDeviceUnavailable, kPlace,
                          source + " " + std::to_string(info.handedFd) + " is the sysop's console (TOVRAK_CONSOLE)");
  }
  const auto framing = serial ? platform::InheritedFraming::kSerial : platform::InheritedFraming::kTelnet;
  return platform::OpenInheritedLine(info.handedFd, framing, source, clock);
}

std::optional<int> CallerLineDescriptor(const CallerInfo& info, const std::string& portSetting) {
  if (!portSetting.empty()) return platform::InheritedLineDescriptor(portSetting);
  if (info.handedLine == HandedLine::kNone) return std::nullopt;
  return info.handedFd;
}

}  // namespace tovrak
