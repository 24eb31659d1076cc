// Chooses the caller line from the TOVRAK_PORT setting.
#include <fcntl.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "platform/ascii.h"
#include "platform/caller_line.h"
#include "platform/fault.h"

namespace tovrak::platform {

namespace {

constexpr int kPlace = 0;
constexpr size_t kMaxShown = 60;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The descriptor number of "<prefix>N": decimal digits only, within int.
std::optional<int> DescriptorAfter(std::string_view setting, std::string_view prefix) {
  if (!StartsWithNoCase(setting, prefix)) return std::nullopt;
  const std::string_view digits = setting.substr(prefix.size());
  // Requiring a leading digit keeps from_chars from accepting a minus sign, so "fd:-1" is not a
  // descriptor.
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front()))) return std::nullopt;
  int fd = -1;
  const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  // A value past the int range gives result_out_of_range, and trailing text such as "fd:3x" leaves
  // end short of the end; either way there is no descriptor.
  if (err != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return fd;
}

// The setting as it may be shown in an error report: printable, not too long.
std::string Shown(std::string_view setting) {
  std::string shown(setting.substr(0, kMaxShown));
  for (char& c : shown) {
    if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  }
  // A 70-character setting is shown as its first 60 characters, any non-printable one as ?,
  // followed by "...".
  return setting.size() > kMaxShown ? shown + "..." : shown;
}

std::unique_ptr<CallerLine> OpenInherited(const std::string& setting, int fd, bool telnet, Clock& clock) {
  return OpenInheritedLine(fd, telnet ? InheritedFraming::kTelnet : InheritedFraming::kRaw,
                           "TOVRAK_PORT " + Shown(setting), clock);
}

}  // namespace

std::unique_ptr<CallerLine> OpenInheritedLine(int fd, InheritedFraming framing, const std::string& source,
                                              Clock& clock) {
  // F_GETFD fails on a descriptor that is not open, so such a number is refused before any line
  // wraps it.
  if (fd < 0 || fcntl(fd, F_GETFD) < 0) {
    throw Fault(kFaultDeviceUnavailable, kPlace, source + ": descriptor " + std::to_string(fd) + " is not open");
  }
  // The terminal path falls back to a raw line itself when the descriptor is not a terminal.
  if (framing == InheritedFraming::kSerial) return OpenInheritedTtyLine(fd, clock);
  return OpenFdLine(fd, framing == InheritedFraming::kTelnet, clock);
}

std::optional<int> InheritedLineDescriptor(const std::string& portSetting) {
  // A setting matching neither prefix, such as a device path or an empty one, gives no descriptor.
  if (const auto fd = DescriptorAfter(portSetting, "fd:")) return fd;
  return DescriptorAfter(portSetting, "telnet:");
}

std::unique_ptr<CallerLine> OpenCallerLine(const std::string& portSetting, Clock& clock) {
  // The order matters: empty means standard input and output, and a leading / means a device path,
  // both checked before the descriptor prefixes.
  if (portSetting.empty()) return OpenStdioLine(clock);
  if (portSetting.front() == '/') return OpenTtyLine(portSetting, clock);
  if (const auto fd = DescriptorAfter(portSetting, "fd:")) {
    return OpenInherited(portSetting, *fd, false, clock);
  }
  if (const auto fd = DescriptorAfter(portSetting, "telnet:")) {
    return OpenInherited(portSetting, *fd, true, clock);
  }
  throw Fault(kFaultDeviceUnavailable, kPlace,
              "TOVRAK_PORT must be fd:N, telnet:N or a device path, not \"" + Shown(portSetting) + "\"");
}

}  // namespace tovrak::platform
