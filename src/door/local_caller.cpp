/*
 * Fills the caller record for a sysop sitting at the console, with the call time and last-call
 * date taken from the run's clock.
 */
#include "door/local_caller.h"

#include "core/text_util.h"

namespace tovrak {

void SetLocalCaller(RunState& run) {
  CallerInfo& info = run.info;
  const platform::WallTime now = run.clock.Now();
  info.userName = "SysOp";
  info.firstName = "SysOp";
  info.minutesGranted = 999;
  info.timesOn = 1;
  info.bbsName = "Local";
  info.comPort = 1;
  info.isSysop = true;
  info.localMode = true;
  info.nodeNumber = 1;
  info.localScreenOn = true;
  info.callTimeText = TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
  // Minutes since midnight: a call at 13:05 gives 13 * 60 + 5 = 785.
  info.callTimeMinute = static_cast<int16_t>(now.hour * 60 + now.minute);
  info.lastCallDate = TwoDigits(now.month) + TwoDigits(now.day) + TwoDigits(now.year);
  info.connectText = "LOCAL";
  info.portRateText = "LOCAL";
  info.ansiOn = true;
  info.colourOn = true;
}

}  // namespace tovrak
