// Chooses the caller line from the port setting (--port or TOVRAK_PORT).
#include <fcntl.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/ascii.h"
#include "platform/line/caller_line.h"
#include "platform/fault.h"

namespace tovrak::platform {

namespace {

constexpr int kPlace = 0;
// Error reports show at most this many characters of a setting; Shown marks anything longer by
// appending "...".
constexpr size_t kMaxShown = 60;
// The whole budget for ConnectTcp, shared across every address the host resolves to, and reported
// as "5 seconds" when nothing answers.
constexpr int kConnectTimeoutMs = 5000;
constexpr std::string_view kTcpPrefix = "tcp:";

// substr clamps to the text's length, so a setting shorter than the prefix is never read past its
// end.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The descriptor number of "<prefix>N": decimal digits only, within int.
std::optional<int> DescriptorAfter(std::string_view setting, std::string_view prefix) {
  if (!StartsWithNoCase(setting, prefix)) return std::nullopt;
  const std::string_view digits = setting.substr(prefix.size());
  // from_chars would accept a leading '-', so the first character must be a digit; this is what
  // rejects "fd:-1".
  if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
  int fd = -1;
  const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  // An overflowing number such as "fd:99999999999" sets an error, and trailing text such as
  // "fd:3x" leaves `end` short, so both give no descriptor.
  if (err != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return fd;
}

// The setting as it may be shown in an error report: printable, not too long.
std::string Shown(std::string_view setting) {
  std::string shown(setting.substr(0, kMaxShown));
  for (char& c : shown) {
    if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  }
  return setting.size() > kMaxShown ? shown + "..." : shown;
}

std::string Named(const PortSetting& port) { return port.source + " " + Shown(port.value); }

std::unique_ptr<CallerLine> OpenInherited(const PortSetting& port, int fd, bool telnet, Clock& clock) {
  return OpenInheritedLine(fd, telnet ? InheritedFraming::kTelnet : InheritedFraming::kRaw, Named(port), clock);
}

// "tcp:HOST:PORT", the host in brackets when it holds colons (an IPv6
// address); the port decimal digits.
std::optional<std::pair<std::string, std::string>> TcpAddress(std::string_view setting) {
  if (!StartsWithNoCase(setting, kTcpPrefix)) return std::nullopt;
  const std::string_view rest = setting.substr(kTcpPrefix.size());
  // The last colon splits host from port, so an IPv6 host keeps its own colons; colon 0 means an
  // empty host, as in "tcp::23".
  const size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = rest.substr(0, colon);
  const std::string_view portNumber = rest.substr(colon + 1);
  // Example: "tcp:[::1]:23" gives host "[::1]", stripped to "::1", and port "23".
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int number = 0;
  const auto [end, err] = std::from_chars(portNumber.data(), portNumber.data() + portNumber.size(), number);
  // An empty port fails from_chars first, so front() is only reached on a non-empty port; 0 and
  // 65536 fall outside the range.
  if (err != std::errc() || end != portNumber.data() + portNumber.size() || number < 1 || number > 65535 ||
      !IsDigit(portNumber.front())) {
    return std::nullopt;
  }
  // The port goes on as text, the digits just checked.
  return std::pair{std::string(host), std::string(portNumber)};
}

}  // namespace

std::unique_ptr<CallerLine> OpenInheritedLine(int fd, InheritedFraming framing, const std::string& source,
                                              Clock& clock) {
  // F_GETFD fails on a closed descriptor, so a stale number is reported here rather than at the
  // first read.
  if (fd < 0 || fcntl(fd, F_GETFD) < 0) {
    throw Fault(kFaultDeviceUnavailable, kPlace, source + ": descriptor " + std::to_string(fd) + " is not open");
  }
  if (framing == InheritedFraming::kSerial) return OpenInheritedTtyLine(fd, clock);
  return OpenFdLine(fd, framing == InheritedFraming::kTelnet, clock);
}

// Parses exactly as OpenCallerLine does, fd: first, without opening anything.
std::optional<int> InheritedLineDescriptor(const std::string& portSetting) {
  if (const auto fd = DescriptorAfter(portSetting, "fd:")) return fd;
  return DescriptorAfter(portSetting, "telnet:");
}

std::unique_ptr<CallerLine> OpenCallerLine(const PortSetting& port, Clock& clock) {
  const std::string& setting = port.value;
  if (setting.empty()) return OpenStdioLine(clock);
  // Any leading '/' is taken as a device path; whether it exists is left to OpenTtyLine.
  if (setting.front() == '/') return OpenTtyLine(setting, clock);
  if (const auto fd = DescriptorAfter(setting, "fd:")) return OpenInherited(port, *fd, false, clock);
  if (const auto fd = DescriptorAfter(setting, "telnet:")) return OpenInherited(port, *fd, true, clock);
  // ConnectTcp throws when it cannot connect, so the owned line only ever receives a connected
  // socket.
  if (const auto address = TcpAddress(setting)) {
    return OpenOwnedSocketLine(ConnectTcp(address->first, address->second, kConnectTimeoutMs, Named(port)), clock);
  }
  throw Fault(kFaultDeviceUnavailable, kPlace,
              port.source + " must be fd:N, telnet:N, tcp:HOST:PORT or a device path, not \"" + Shown(setting) + "\"");
}

}  // namespace tovrak::platform
