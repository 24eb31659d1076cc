// Every test process handles signals as the door does: a write to a caller
// who has gone must end in carrier loss, never kill the process.
#include <gtest/gtest.h>

#include "platform/signals.h"

namespace {

class DoorSignals : public ::testing::Environment {
 public:
  void SetUp() override { tovrak::platform::InstallSignalHandlers(); }
};

const ::testing::Environment* const kDoorSignals = ::testing::AddGlobalTestEnvironment(new DoorSignals);

}  // namespace
