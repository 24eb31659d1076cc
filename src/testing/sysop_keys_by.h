// The sysop's keys as a test takes them: `act` runs for each key from the
// console (a test's own step, often followed by the door's SysopKey).
#pragma once

#include <functional>
#include <string>

#include "door/input.h"

namespace tovrak::testing {

struct SysopKeysBy final : SysopKeyHandler {
  void SysopKey(Session& session, const std::string& key) override { act(session, key); }

  std::function<void(Session&, const std::string&)> act;
};

}  // namespace tovrak::testing
