/*
 * Turns the league off for this run, with a TOVRAK.LOG line saying why, when it is on but the BBS
 * name is empty or only blanks.
 */
#include "door/league_name_check.h"

#include "core/text_util.h"
#include "door/local_message.h"

namespace tovrak {

void CheckLeagueBbsName(const RunState& run, GameOptions& options) {
  if (!options.interBbsEnabled || !Trim(run.info.bbsName).empty()) return;
  options.interBbsEnabled = false;
  LogForSysop(run, "InterBbsEnabled is on, but configuration line 2 (this BBS's name, the BbsName of "
                   "tovrak-league's configuration) is empty: the league is off for this run");
}

}  // namespace tovrak
