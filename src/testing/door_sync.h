// The door's league sync for tests of the exchange program, which sits beside
// the league rather than above it: a scripted game on this node syncs the
// standings file as a caller's visit does.
#pragma once

#include <string>

#include "league/standings.h"
#include "testing/run_nodes.h"
#include "testing/scripted_game.h"

namespace tovrak::testing {

// A door of `bbsName` syncing the standings file `passes` times.
inline void SyncAsDoor(const std::string& bbsName, int passes) {
  NodeClock clock;
  ScriptedGame run(&clock);
  run.session().run.info.bbsName = bbsName;
  for (int pass = 0; pass < passes; ++pass) SyncInterBbsFile(run.session().out, run.session().run, run.records);
}

}  // namespace tovrak::testing
