// A FidoNet-style node address, zone:net/node[.point] (an optional @domain
// is accepted and dropped).
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tovrak::exchange {

struct FtnAddress {
  int zone = 0;
  int net = 0;
  int node = 0;
  int point = 0;
  auto operator<=>(const FtnAddress&) const = default;
};

// Zone, net and node 0 to 65535 (zone at least 1), point 0 to 65535.
std::optional<FtnAddress> ParseFtnAddress(std::string_view text);
// "1:100/2" or "1:100/2.5".
std::string ToString(const FtnAddress& address);

}  // namespace tovrak::exchange
