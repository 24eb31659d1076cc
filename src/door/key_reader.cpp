#include "door/key_reader.h"

#include <exception>

#include "door/carrier_watch.h"
#include "door/input_line.h"
#include "core/text_util.h"

namespace tovrak {

int32_t KeyReader::WaitSeconds() const { return longestKeyWait ? kLongestKeyWaitSeconds : options.idleSeconds; }

std::string KeyReader::Read(Door& door, const ReadSettings& settings) {
  FlushInput(door.in, door.out, Flush::kBoth);
  // The echo's background 9 is no background colour: it shows as black.
  const InputResult input =
      InputLine(door, {.maxLen = settings.maxLen, .timeOut = WaitSeconds(), .echoFg = settings.echoColour, .echoBg = 9,
                       .autoReturn = true, .promptFg = 0, .promptBg = 0, .echo = true});
  if (input.HungUp()) CarrierLost(door);
  if (input.TimedOut()) LeaveDoor();
  return settings.keepCase ? input.text : ToUpper(input.text);
}

void KeyReader::LeaveDoor() const {
  leaveDoor();
  // The steps end in ExitDoor's run-end exception; coming back is a wiring fault.
  std::terminate();
}

}  // namespace tovrak
