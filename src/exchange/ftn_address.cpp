/*
 * Parses and prints zone:net/node[.point] addresses. ParseFtnAddress drops any @domain, splits the
 * text at its first ':', its first '/' and the first '.' after that '/', and checks each piece
 * with Part. ToString writes the same form back and leaves out a zero point.
 */
#include "exchange/ftn_address.h"

#include <charconv>

namespace tovrak::exchange {

namespace {

// A number 0 to 65535 made of digits only, the whole of `text`.
std::optional<int> Part(std::string_view text) {
  // The digit filter already refuses signs and spaces, so "-1" and " 1" never reach from_chars;
  // leading zeros pass, so "00002" reads as 2.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Five digits can still exceed the range: "65536" passes the length check but is refused here.
  if (error != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FtnAddress> ParseFtnAddress(std::string_view text) {
  // Everything from the first '@' is cut, so "1:100/2@fidonet" is parsed as "1:100/2".
  if (const size_t at = text.find('@'); at != std::string_view::npos) text = text.substr(0, at);
  const size_t colon = text.find(':');
  const size_t slash = text.find('/');
  // A '/' before the ':' is refused, so "1/100:2" fails here.
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) return std::nullopt;
  const size_t dot = text.find('.', slash);
  const auto zone = Part(text.substr(0, colon));
  const auto net = Part(text.substr(colon + 1, slash - colon - 1));
  // With no dot the length is npos and the node runs to the end; for "2:5020/1042.7" (slash 6, dot
  // 11) it is substr(7, 4), "1042".
  const auto node = Part(text.substr(slash + 1, dot == std::string_view::npos ? dot : dot - slash - 1));
  const auto point = dot == std::string_view::npos ? std::optional<int>(0) : Part(text.substr(dot + 1));
  // Net and node may be 0, but zone 0 is refused.
  if (!zone || !net || !node || !point || *zone < 1) return std::nullopt;
  return FtnAddress{*zone, *net, *node, *point};
}

std::string ToString(const FtnAddress& address) {
  std::string text = std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" + std::to_string(address.node);
  // A zero point is not printed, so "1:100/2.0" comes back as "1:100/2".
  if (address.point != 0) text += "." + std::to_string(address.point);
  return text;
}

}  // namespace tovrak::exchange
