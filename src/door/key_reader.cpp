#include "door/key_reader.h"

#include <exception>

#include "door/input_line.h"
#include "core/text_util.h"

namespace tovrak {

int32_t KeyReader::WaitSeconds() const { return longestKeyWait ? kLongestKeyWaitSeconds : options.idleSeconds; }

std::string KeyReader::Read(Door& door) {
  FlushInput(door, 0);
  // The echo's background 9 is no background colour: it shows as black.
  InputLine(door, {.maxLen = readMaxLen, .timeOut = WaitSeconds(), .echoFg = echoColour, .echoBg = 9,
                   .autoReturn = 1, .promptFg = 0, .promptBg = 0, .echo = 1});
  if (door.InputText == "-1") LeaveDoor();
  std::string answer = keepCase ? door.InputText : ToUpper(door.InputText);
  keepCase = false;
  echoColour = 15;
  return answer;
}

void KeyReader::LeaveDoor() const {
  leaveDoor();
  // The steps end in ExitDoor's run-end exception; coming back is a wiring fault.
  std::terminate();
}

}  // namespace tovrak
