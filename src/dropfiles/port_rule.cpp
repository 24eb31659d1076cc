/*
 * Sets the caller's COM port from the port text, and switches to local mode for any number outside
 * 1 to 15.
 */
#include "dropfiles/port_rule.h"

#include <string_view>

#include "core/numeric_value.h"

namespace tovrak {

namespace {
constexpr size_t kPrefixLength = 3;  // "COM"
constexpr int32_t kLowestPort = 1;
constexpr int32_t kHighestPort = 15;
}  // namespace

void ApplyPortRule(CallerInfo& info) {
  const std::string_view text = info.portText;
  // The first three characters are skipped unchecked; text of three characters or fewer parses an
  // empty view.
  const int32_t port = NumericValue(text.size() > kPrefixLength ? text.substr(kPrefixLength) : std::string_view{});
  if (port >= kLowestPort && port <= kHighestPort) {
    info.comPort = static_cast<int16_t>(port);
    return;
  }
  // For example, COM16 or COM0 gives port 0, local mode and the connect text LOCAL.
  info.comPort = 0;
  info.localMode = true;
  info.connectText = "LOCAL";
}

}  // namespace tovrak
