// The caller's byte stream: telnet framing, then the UTF-8 input layer, with
// any bytes arriving in two reads split at any point. Invariants: no crash or
// sanitizer report; a split read gives what one read gives; telnet gives no
// more data than it got; the UTF-8 layer gives at most two bytes per byte;
// and data without CR sent through TelnetEscape comes out of the filter as it
// went in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_expect.h"
#include "platform/line/telnet_filter.h"
#include "platform/line/utf8_text.h"

namespace {

using tovrak::fuzz::Expect;
using tovrak::platform::TelnetFilter;

std::string Filtered(std::string_view first, std::string_view second) {
  TelnetFilter filter;
  std::string data;
  filter.Feed(first, data);
  filter.Feed(second, data);
  return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  const std::string_view received(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  const size_t split = std::min<size_t>(bytes[0], received.size());

  const std::string data = Filtered(received.substr(0, split), received.substr(split));
  Expect(data == Filtered(received, {}), "a split read gives what one read gives");
  Expect(data.size() <= received.size(), "telnet data no longer than what came in");

  tovrak::platform::Utf8ToCp437 utf8;
  std::string cp437;
  for (const char byte : data) utf8.Take(static_cast<uint8_t>(byte), cp437);
  Expect(cp437.size() <= 2 * data.size(), "at most two CP437 bytes per byte");

  if (received.find('\r') == std::string_view::npos) {
    Expect(Filtered(tovrak::platform::TelnetEscape(received), {}) == received, "escaped data passes unchanged");
  }
  return 0;
}
