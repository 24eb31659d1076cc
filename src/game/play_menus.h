// The bunt and steal menus in the play-banner area: one table each gives a
// line's key and label, when it is offered (numbered) and what its key chooses.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/bunt.h"
#include "game/game_state.h"
#include "screen/output.h"

namespace tovrak {

struct BuntMenuLine {
  std::string_view key;
  std::string_view label;
  bool (*offered)(const GameState&);
  BuntChoice choice;
};

// Rows 17 and 18.
inline constexpr std::array<BuntMenuLine, 2> kBuntMenu = {{
    {"1", "Sacrifice", SacrificeOffered, BuntChoice::kSacrifice},
    {"2", "Squeeze", [](const GameState& s) { return s.onThird; }, BuntChoice::kSqueeze},
}};

struct StealMenuLine {
  std::string_view key;
  std::string_view label;
  int choice;  // as PlaySteal takes it
};

// Rows 17 to 19; a line is offered as OfferedSteals says.
inline constexpr std::array<StealMenuLine, 3> kStealMenu = {{
    {"1", "2nd Base", 1},
    {"2", "3rd Base", 2},
    {"3", "Home    ", 3},
}};

// Each line numbered only when it is offered.
void ShowBuntMenu(Output& out, const GameState& state);
void ShowStealMenu(Output& out, const GameState& state);

// The choice of a key at the bunt menu: ENTER none, a line's key its choice
// (offered or not: the play says when it is not); any other key is no choice
// (the menu is shown again).
std::optional<BuntChoice> BuntChoiceOf(std::string_view key);
// The steal a key at the steal menu chooses: a line's key its choice; 0 for
// any other key.
int StealChoiceOf(std::string_view key);

}  // namespace tovrak
