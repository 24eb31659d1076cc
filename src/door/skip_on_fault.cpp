#include "door/skip_on_fault.h"

#include "door/local_message.h"
#include "platform/fault.h"

namespace tovrak {

void SkipOnFault(const RunState& run, const std::string& what, const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::Fault& fault) {
    LogForSysop(run, what + " not written: " + fault.what());
  }
}

}  // namespace tovrak
