// The game's options from the configuration file, with the values a local
// run uses when no configuration is named.
#pragma once

#include <string>

namespace tovrak {

struct GameOptions {
  int interBbsEnabled = 0;        // nonzero: the inter-BBS league is on
  std::string contentRating = "G";  // shown on the title screen
};

}  // namespace tovrak
