/*
 * Turns InputLine into the game's prompt read: pending keys are discarded first, the wait is the
 * idle time or the longest wait, a hang-up calls CarrierLost and a time-out RequestLeave, and the
 * text comes back upper-cased unless keepCase is set.
 */
#include "door/key_reader.h"

#include "door/carrier_watch.h"
#include "door/input_line.h"
#include "door/run_end.h"
#include "core/text_util.h"

namespace tovrak {

int32_t KeyReader::WaitSeconds() const { return longestKeyWait ? kLongestKeyWaitSeconds : options.idleSeconds; }

std::string KeyReader::Read(Session& session, const ReadSettings& settings) {
  FlushInput(session.in, session.out, Flush::kBoth);
  // The echo's background 9 is no background colour: it shows as black.
  const InputResult input =
      InputLine(session, {.maxLen = settings.maxLen, .timeOut = WaitSeconds(), .echoFg = settings.echoColour, .echoBg = 9,
                       .autoReturn = true, .promptFg = 0, .promptBg = 0, .echo = true});
  if (input.HungUp()) CarrierLost(session);
  if (input.TimedOut()) RequestLeave();
  return settings.keepCase ? input.text : ToUpper(input.text);
}

}  // namespace tovrak
