// The league file is not kept yet: a run with the league switched on plays as
// without it.
#include "tovrak/interbbs/standings.h"

namespace tovrak {

void SyncInterBbsFile(Game&) {}
void ShowStandings(Game&) {}
void WriteStandingsBulletins(Game&) {}

}  // namespace tovrak
