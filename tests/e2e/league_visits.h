// What players do on a league member's door in the end-to-end tests: lose a
// game, write to a player of another BBS.
#pragma once

#include <string>

#include "league_world.h"

namespace tovrak::e2e {

// `name` plays one game on `bbs` and quits it: one game lost. Fails the test
// (fatally) when the visit goes wrong.
void PlayAndLose(const LeagueBbs& bbs, const std::string& name);

// `from` writes to `to` (a player of another BBS, already in `bbs`'s league
// file) with `subject` and one line, then quits a game: one game lost.
void WriteToPlayer(const LeagueBbs& bbs, const std::string& from, const std::string& to, const std::string& toBbs,
                   const std::string& subject);

}  // namespace tovrak::e2e
