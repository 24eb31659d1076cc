/*
 * Each helper opens a Visit under the given player name on the member's door, reaches the first
 * turn and quits, which ends one game as lost; WriteToPlayer first sends one letter through the
 * message centre before quitting.
 */
#include "league_visits.h"

#include <gtest/gtest.h>

#include "caller.h"
#include "door_visit.h"
#include "prompts.h"

namespace tovrak::e2e {

void PlayAndLose(const LeagueBbs& bbs, const std::string& name) {
  Visit visit(bbs.tree, bbs.door_config, name, bbs.Farewell());
  ASSERT_TRUE(visit.ToFirstTurn());
  visit.QuitAndLeave();
}

void WriteToPlayer(const LeagueBbs& bbs, const std::string& from, const std::string& to, const std::string& toBbs,
                   const std::string& subject) {
  Visit visit(bbs.tree, bbs.door_config, from, bbs.Farewell());
  Caller& caller = visit.caller();
  ASSERT_TRUE(visit.ToFirstTurn());
  // Steps pairs each key sent with the text expected next; the recipient prompt must echo "name,
  // BBS", so `to` has to be in the league file already, and the closing "Q" returns to the turn
  // before the game is quit.
  ASSERT_TRUE(Steps(caller, {{"M", kSendKey},
                             {"S", "To:"},
                             {to + "\r", to + ", " + toBbs},
                             {"Y", "Subj:"},
                             {subject + "\r", kWordWrap},
                             {"Play ball.\r", kSaveOrAbort},
                             {"S", kSendKey},
                             {"Q", kTurn}}));
  visit.QuitAndLeave();
}

}  // namespace tovrak::e2e
