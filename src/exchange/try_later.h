// A step that cannot be done now: the mailer holds a node busy, a packet
// could not be read, memory ran out.
#pragma once

#include <stdexcept>

namespace tovrak::exchange {

// What the step needs stays where it is, and the run ends with kExitTryLater.
struct TryLater : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tovrak::exchange
